// The design canvas on a screen with more device pixels than logical ones: every board pixel
// a sharp square of device pixels, never smoothed into its neighbours.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include "app/editor/editor_adapter.h"
#include "app/null_ports.h"
#include "app/pelfin_app.h"
#include "app/quiet_app_setup.h"
#include "app/shell/command_ids.h"
#include "app/shell/main_frame.h"
#include "app/shell/pelfin_view.h"
#include "model/program_folders.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(CanvasAtAPixelRatio, ABoardPixelIsASharpSquareOfDevicePixels) {
  TempDir dir;
  PelfinApp app(QuietAppSetup(dir.path()));
  auto e = std::make_unique<EditorAdapter>(app.doc, app.shell, app.GetHost());
  EditorAdapter* editor = e.get();
  app.SetEditorPort(std::move(e));
  app.run_type_select = [](int, fs::path&) { return 1; };  // a design-board stand
  app.Frame()->show();
  app.RunStartUp();
  QCoreApplication::processEvents();
  ASSERT_EQ(app.shell.work_mode, 2);
  int part = 0;
  editor->RunCommand(cmd::kPen, app.doc, part, nullptr);
  // One black board pixel at (40, 30): canvas (56, 46) at 1x.
  QTest::mouseClick(app.Frame()->View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(56, 46));
  app.Frame()->hide();

  struct Case {
    double ratio;
    int zoom;
  } cases[] = {{2.0, 1}, {1.5, 2}, {2.0, 2}, {3.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ratio) + " at zoom " + std::to_string(c.zoom));
    app.Frame()->View()->SetZoom(c.zoom, QPoint(0, 0));
    const QSize size(200, 160);
    QImage shown(static_cast<int>(size.width() * c.ratio),
                 static_cast<int>(size.height() * c.ratio), QImage::Format_RGB32);
    shown.setDevicePixelRatio(c.ratio);
    {
      QPainter p(&shown);
      p.setRenderHint(QPainter::SmoothPixmapTransform);  // as a style might leave it
      app.PaintView(p, QPoint(0, 0), size);
    }
    const int side = static_cast<int>(c.ratio * c.zoom);  // device pixels per board pixel
    const QPoint at(56 * side, 46 * side);
    for (int y = at.y() - 3 * side; y < at.y() + 4 * side; ++y)
      for (int x = at.x() - 3 * side; x < at.x() + 4 * side; ++x) {
        const bool inside = x >= at.x() && x < at.x() + side && y >= at.y() && y < at.y() + side;
        ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, inside ? 0x000000u : 0xFFFFFFu) << x << "," << y;
      }
  }
}

}  // namespace
