// The 3D preview on the screen: rendered at the view's device pixels showing the record's
// view whole, while export and print keep the record's own picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include "app/null_ports.h"
#include "app/pelfin_app.h"
#include "app/quiet_app_setup.h"
#include "app/preview/preview_adapter.h"
#include "app/shell/main_frame.h"
#include "app/shell/pelfin_view.h"
#include "app/shell/screen_fit.h"
#include "files/bmp_codec.h"
#include "files/picture_kind.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const QRgb kTeal = qRgb(0, 128, 128);

// The box round the pixels of `image` that are not the preview's background.
QRect StandBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != (kTeal & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}

// The mean brightness of a picture (0..255).
double MeanLevel(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST(PreviewAdapterScreen, TheNightViewDarkensViewRecordAndExportAlike) {
  TempDir dir;
  WorkFileState files{{}, false, dir.path()};
  PreviewAdapter preview(ProgramFolder(nullptr), files, nullptr, nullptr, nullptr);
  StandParams p = ShippedStand(1, StandView{160, 120});
  ASSERT_TRUE(preview.CreateScene(p));
  preview.RebuildStand(p, -1);
  preview.SetScreenSize(QSize(320, 240));
  preview.RenderPreview();
  const QImage day_screen = preview.ScreenPicture().copy(), day = preview.BackSurface().copy();
  preview.SetNightView(true);
  EXPECT_TRUE(preview.NightView());
  preview.RenderPreview();
  const QImage night_screen = preview.ScreenPicture().copy(), night = preview.BackSurface().copy();
  EXPECT_EQ(night_screen.size(), QSize(320, 240));
  EXPECT_EQ(night.size(), QSize(160, 120));
  EXPECT_LT(MeanLevel(night_screen), MeanLevel(day_screen) / 2);
  EXPECT_LT(MeanLevel(night), MeanLevel(day) / 2);
  // The view's picture is the record's at twice the size.
  EXPECT_NEAR(MeanLevel(night_screen), MeanLevel(night), 6);
  // Export writes what the record shows.
  ASSERT_TRUE(preview.SavePicture(dir / "night.bmp", 24));
  EXPECT_EQ(QImage(QString::fromStdString((dir / "night.bmp").string())).convertToFormat(QImage::Format_RGB32),
            night.convertToFormat(QImage::Format_RGB32));
  preview.SetNightView(false);
  preview.RenderPreview();
  EXPECT_EQ(preview.BackSurface(), day);
}

TEST(PreviewAdapterScreen, TheViewsPictureHasItsSizeTheRecordsKeepsTheRecordsSize) {
  TempDir dir;
  WorkFileState files{{}, false, dir.path()};
  PreviewAdapter preview(ProgramFolder(nullptr), files, nullptr, nullptr, nullptr);
  StandParams p = ShippedStand(2, StandView{160, 120});
  p.background_color = 0x808000;
  ASSERT_TRUE(preview.CreateScene(p));
  preview.RebuildStand(p, -1);
  preview.RenderPreview();
  const QImage front = preview.BackSurface().copy();
  EXPECT_EQ(front.size(), QSize(160, 120));

  preview.SetScreenSize(QSize(400, 300));
  preview.RotateStand(90, 0);
  preview.RenderPreview();
  EXPECT_EQ(preview.ScreenPicture().size(), QSize(400, 300));
  // The record's picture follows the turn when it is asked for, at its own size.
  const QImage& side = preview.BackSurface();
  EXPECT_EQ(side.size(), QSize(160, 120));
  EXPECT_NE(side, front);
  EXPECT_NEAR(StandBox(preview.ScreenPicture()).width(), StandBox(side).width() * 2.5, 4);
  ASSERT_TRUE(preview.SavePicture(dir / "view.bmp", 24));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(dir / "view.bmp", bytes));
  DecodedPicture saved;
  ASSERT_TRUE(DecodeBmp(bytes, saved));
  EXPECT_EQ(saved.width, 160);
  EXPECT_EQ(saved.height, 120);
}

// The program with the real preview on a pillar stand, in 3D preview mode.
struct PreviewApp {
  TempDir dir;
  std::unique_ptr<PelfinApp> app;
  PreviewApp() {
    app = std::make_unique<PelfinApp>(QuietAppSetup(dir.path()));
    app->SetPreviewPort(std::make_unique<PreviewAdapter>(ProgramFolder(nullptr), app->doc.files,
                                                         nullptr, nullptr, nullptr));
    app->run_type_select = [](int, fs::path&) { return 2; };
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();
    app->Frame()->hide();  // only the pictures painted below ask for sizes
  }
  // The view painted into a picture of `size` logical pixels at `ratio`, once the preview
  // rendered for that size.
  QImage Paint(QSize size, double ratio) {
    const QSize device = PreviewRenderSize(size, ratio);
    auto paint = [&] {
      QImage out(device, QImage::Format_RGB32);
      out.setDevicePixelRatio(ratio);
      out.fill(Qt::black);
      QPainter p(&out);
      app->PaintView(p, QPoint(0, 0), size);
      return out;
    };
    paint();  // asks for a picture of the new size
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return app->Preview().ScreenPicture().size() == device; }, 5000));
    return paint();
  }
};

TEST(PreviewOnScreen, TheWholeStandAtTheViewsDevicePixelsAtEveryRatio) {
  PreviewApp a;
  ASSERT_EQ(a.app->shell.work_mode, 1);
  const QRect record = StandBox(a.app->Preview().BackSurface());
  ASSERT_FALSE(record.isEmpty());
  struct Case {
    QSize view;
    double ratio;
  } cases[] = {{{800, 600}, 1.0}, {{590, 411}, 2.0}, {{805, 581}, 1.5}, {{400, 500}, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view.width()) + "x" + std::to_string(c.view.height()) + " at " +
                 std::to_string(c.ratio));
    const QImage shown = a.Paint(c.view, c.ratio);
    EXPECT_EQ(shown, a.app->Preview().ScreenPicture().convertToFormat(QImage::Format_RGB32));
    // The stand as in the record's picture, scaled to fit, with background all round.
    const QRect box = StandBox(shown);
    const double k = std::min(shown.width() / 800.0, shown.height() / 600.0);
    EXPECT_GT(box.left(), 0);
    EXPECT_GT(box.top(), 0);
    EXPECT_LT(box.right(), shown.width() - 1);
    EXPECT_LT(box.bottom(), shown.height() - 1);
    EXPECT_NEAR(box.width(), record.width() * k, 2 + k);
    EXPECT_NEAR(box.height(), record.height() * k, 2 + k);
  }
  EXPECT_EQ(a.app->Preview().BackSurface().size(), QSize(800, 600));
  EXPECT_EQ(a.app->doc.params.view_width, 800);
}

}  // namespace
