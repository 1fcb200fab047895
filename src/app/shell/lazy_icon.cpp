#include "app/shell/lazy_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace {

// Shared by the copies Qt makes of an icon, so the drawing happens once.
struct MadeIcon {
  std::function<QIcon()> make;
  QIcon icon;
  bool made = false;
  const QIcon& Get() {
    if (!made) {
      icon = make();
      made = true;
    }
    return icon;
  }
};

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(std::shared_ptr<MadeIcon> icon) : icon_(std::move(icon)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon_->Get().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_->Get().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon_->Get().pixmap(size, scale, mode, state);
  }
  // Asked while the toolbars are laid out: the icon fills the size asked for, without drawing it.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new LazyIconEngine(icon_); }

 private:
  std::shared_ptr<MadeIcon> icon_;
};

}  // namespace

QIcon LazyIcon(std::function<QIcon()> make) {
  auto icon = std::make_shared<MadeIcon>();
  icon->make = std::move(make);
  return QIcon(new LazyIconEngine(std::move(icon)));
}
