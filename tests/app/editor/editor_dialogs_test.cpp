// The editor's Qt side: the clipboard in both forms, the text input dialog and the
// monochrome dialog's slider and invert box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/editor/editor_host.h"
#include "app/editor/editor_monochrome_dialog.h"
#include "app/editor/editor_text_dialog.h"
#include "editor/clipboard_picture.h"
#include "editor/editor_state.h"
#include "editor/monochrome.h"
#include "editor/picture_import.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"

namespace {

// Exercises the editor's Qt host and dialogs with small pictures whose pixels are known, such as
// this white one with a single black pixel at (3, 2). Clipboard tests put a picture on the
// application's clipboard and take it back through QtEditorHost as packed bytes. Dialog tests
// either work the widgets directly or queue a rejection before a blocking call. A FakeHost stands
// behind them and records the messages and texts that would otherwise be shown.
Surface Picture(int32_t w, int32_t h) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  for (auto& px : s.pixels) px = PixelWord(RGB(255, 255, 255));
  SetPixel(s, 3, 2, RGB(0, 0, 0));
  return s;
}

TEST(EditorClipboard, ACopyIsBothOurPictureAndAnImageForOtherPrograms) {
  FakeHost base;
  QtEditorHost host(base, {});
  const std::vector<uint8_t> packed = PackedPicture24(Picture(52, 30));
  // A 40-byte header and 30 rows of 52 * 3 = 156 bytes, already a multiple of 4: 40 + 4680 = 4720.
  ASSERT_EQ(packed.size(), 4720u);
  ASSERT_TRUE(host.PutClipboardPicture(packed));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->hasImage());
  QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(52, 30));
  EXPECT_EQ(QColor(image.pixel(3, 2)), QColor(Qt::black));
  // The white neighbour shows that the black pixel was neither widened nor shifted on its way
  // through the bottom-up rows.
  EXPECT_EQ(QColor(image.pixel(4, 2)), QColor(Qt::white));
  EXPECT_TRUE(data->hasFormat("image/bmp"));
  EXPECT_EQ(host.TakeClipboardPicture(), packed) << "our own copy comes back unchanged";
}

TEST(EditorClipboard, AnotherProgramsImageIsPastedAndTextIsNot) {
  FakeHost base;
  QtEditorHost host(base, {});
  QImage other(7, 5, QImage::Format_ARGB32);
  other.fill(Qt::transparent);
  other.setPixel(1, 1, qRgb(0, 0, 0));
  QGuiApplication::clipboard()->setImage(other);
  std::vector<uint8_t> packed = host.TakeClipboardPicture();
  ASSERT_GE(packed.size(), 40u);
  // Bytes 4, 8 and 14 of the header are the low bytes of width, height and bit count.
  EXPECT_EQ(packed[4], 7);
  EXPECT_EQ(packed[8], 5);
  EXPECT_EQ(packed[14], 24);
  // Row 1 from the top is buffer row 3 (bottom-up, 24-byte rows); transparency is white.
  EXPECT_EQ(packed[40 + 3 * 24 + 3], 0);
  // Offset 6 in the row is x = 2 at three bytes a pixel: a transparent neighbour of the black
  // pixel at x = 1.
  EXPECT_EQ(packed[40 + 3 * 24 + 6], 255);
  QGuiApplication::clipboard()->setText("not a picture");
  EXPECT_TRUE(host.TakeClipboardPicture().empty());
}

TEST(EditorClipboard, AnotherProgramsHugeImageIsRefusedWithoutBeingCopiedWhole) {
  FakeHost base;
  QtEditorHost host(base, {});
  // One pixel past the limit on one side is enough to be refused, and three rows keep the test
  // image itself small.
  QImage huge(kMaxImportSide + 1, 3, QImage::Format_RGB32);
  huge.fill(Qt::white);
  QGuiApplication::clipboard()->setImage(huge);
  EXPECT_LT(host.TakeClipboardPicture().size(), 1000u) << "only its size is passed on";
  EditorState editor;
  Surface board;
  CreateSurface(board, nullptr, 64, 64);
  ImportContext context;
  context.board = BoardRef{&board, 64, 64, nullptr};
  // The paste fails before anything floats: the message reaches the base host and the selection
  // stays empty.
  EXPECT_FALSE(PastePicture(editor, context, host));
  EXPECT_EQ(base.messages, std::vector<int>{msg::kCannotReadFile});
  EXPECT_EQ(editor.selection.state, kSelectionNone);
}

TEST(MonochromeDialog, TheCanvasIsRedrawnOnceThePreviewIsGone) {
  FakeHost base;
  int repaints = 0;
  QtEditorHost host(base, [&] { ++repaints; });
  Surface source = Picture(8, 8), preview;
  MonochromeControl control(source, preview);
  control.Open();
  // Must be queued first, since RunMonochromeDialog returns only after the dialog has closed.
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) static_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(host.RunMonochromeDialog(control));
  control.Finish(false);
  // Counted after Finish, so the one extra repaint has to come from the event loop, at a time when
  // the preview has already ended.
  const int before = repaints;
  QCoreApplication::processEvents();
  EXPECT_EQ(repaints, before + 1) << "the board shows again, not the stale preview";
}

TEST(TextInputDialog, OkNeedsTextAndTheFlagsComeBack) {
  FakeHost host;
  TextLogFont font;
  CTextInputDlg dialog(font, host, nullptr);
  auto* ok = dialog.findChild<QPushButton*>("okButton");
  auto* edit = dialog.findChild<QLineEdit*>("textEdit");
  auto* vertical = dialog.findChild<QCheckBox*>("verticalCheck");
  ASSERT_TRUE(ok && edit && vertical);
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(font.face_name, "ＭＳ Ｐゴシック") << "defaults when the dialog opens";
  edit->setText("星");
  EXPECT_TRUE(ok->isEnabled());
  edit->setText("");
  EXPECT_FALSE(ok->isEnabled());
  edit->setText("月");
  vertical->setChecked(true);
  EXPECT_EQ(dialog.text(), "月");
  EXPECT_TRUE(dialog.vertical());
  // The font button runs the font dialog through the host.
  int asked = 0;
  // Stands in for the font dialog: it reports a changed colour and OK, which makes the text dialog
  // show its notice once.
  host.font_dialog = [&](TextLogFont&, uint32_t& colour) {
    ++asked;
    colour = 0x0000FF;
    return true;
  };
  dialog.findChild<QPushButton*>("fontButton")->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(host.texts.size(), 1u) << "the colour notice";
}

TEST(MonochromeDialog, TheSliderAndTheBoxDriveThePreview) {
  Surface source;
  CreateSurface(source, nullptr, 2, 1);
  // The greys 25 and 200 lie on either side of the thresholds used below, so the first pixel flips
  // while the threshold moves by one page.
  SetPixel(source, 0, 0, RGB(25, 25, 25));
  SetPixel(source, 1, 0, RGB(200, 200, 200));
  Surface preview;
  MonochromeControl control(source, preview);
  control.Open();
  int repaints = 0;
  CMonochromeDlg dialog(control, [&] { ++repaints; }, nullptr);
  QScrollBar* bar = dialog.ScrollBar();
  EXPECT_EQ(bar->value(), 19);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 255);
  EXPECT_EQ(bar->pageStep(), 10);
  // 25 is above the starting threshold of 19 and shows white; a page step takes the threshold to
  // 29, and 25 turns black.
  EXPECT_EQ(GetPixel(preview, 0, 0), RGB(255, 255, 255));
  // triggerAction moves the bar as a user's click would, with its signals, so the control and the
  // preview follow.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(control.threshold(), 29);
  EXPECT_EQ(GetPixel(preview, 0, 0), RGB(0, 0, 0));
  EXPECT_GE(repaints, 1);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(control.threshold(), 28);
  dialog.InvertBox()->setChecked(true);
  EXPECT_TRUE(control.inverted());
  // At threshold 28 the pixel was black; inverting makes it white and leaves the threshold alone.
  EXPECT_EQ(GetPixel(preview, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(control.threshold(), 28);
}

}  // namespace
