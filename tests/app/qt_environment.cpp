// One QApplication for every test of this program (offscreen).
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // QApplication keeps references to argc and argv, so they must outlive SetUp.
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // Must come before the application is made, since its constructor chooses the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

// Registered before main runs; GoogleTest takes ownership.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
