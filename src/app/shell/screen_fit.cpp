#include "app/shell/screen_fit.h"

#include <algorithm>
#include <cmath>

QSize PreviewRenderSize(QSize logical, double ratio) {
  if (logical.isEmpty() || !(ratio > 0)) return {};
  // A hair below a whole number is that number (1.5 x 3 may come out as 4.4999...).
  auto up = [ratio](int n) { return static_cast<int>(std::ceil(n * ratio - 1e-6)); };
  return {up(logical.width()), up(logical.height())};
}

QRect FitWindowGeometry(QSize wanted, QSize minimum, QPoint at, QRect available, QMargins margins) {
  const int room_w = available.width() - margins.left() - margins.right();
  const int room_h = available.height() - margins.top() - margins.bottom();
  const int w = std::max({std::min(wanted.width(), room_w), minimum.width(), 1});
  const int h = std::max({std::min(wanted.height(), room_h), minimum.height(), 1});
  // The framed window's left/top edge, clamped to the area: the right and bottom edge first,
  // then the left and top, so a window larger than the area shows its top-left corner.
  auto place = [](int edge, int extent, int low, int high) {
    edge = std::min(edge, high - extent);
    return std::max(edge, low);
  };
  const int fx = place(at.x() - margins.left(), w + margins.left() + margins.right(),
                       available.left(), available.left() + available.width());
  const int fy = place(at.y() - margins.top(), h + margins.top() + margins.bottom(),
                       available.top(), available.top() + available.height());
  return {fx + margins.left(), fy + margins.top(), w, h};
}
