#pragma once
// What the main frame and the view ask of the program: run a command, refresh the command
// states, the close check, dropped files, and the view's paint and mouse messages. The
// frame and the view know the program only through this; the application object
// implements it.

#include <QPoint>
#include <QSize>
#include <filesystem>
#include <vector>

class QPainter;

class FrameClient {
 public:
  virtual ~FrameClient() = default;

  // A command from a menu item or a toolbar button; it runs when its update rule enables it.
  virtual void RunCommand(int id) = 0;
  // A command from an accelerator key.
  virtual void RunAccelerator(int id) = 0;
  // Brings every action's enabled and checked state up to date (before a menu shows).
  virtual void UpdateCommandUI() = 0;
  // Whether the frame may close now; false keeps it open.
  virtual bool CanCloseFrame() = 0;
  virtual void DropFiles(const std::vector<std::filesystem::path>& files) = 0;

  // The view's paint and mouse messages: points in client coordinates, flags the
  // Qt::KeyboardModifiers.
  virtual void PaintView(QPainter& p, QPoint scroll, QSize size) = 0;
  virtual void ViewPress(int flags, QPoint at) = 0;
  virtual void ViewMove(int flags, QPoint at) = 0;
  virtual void ViewRelease(int flags, QPoint at) = 0;
  virtual void ViewRightPress(int flags, QPoint at) = 0;
  virtual void ViewDoubleClick(int flags, QPoint at) = 0;
};
