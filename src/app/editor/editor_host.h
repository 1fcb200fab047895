#pragma once
// The editor's side of the desktop host: its questions with texts of their own, the
// clipboard (a packed device-independent picture and an image, so other programs can paste
// it; any program's image can be pasted here), the picture file dialog with a preview, and
// the text input, font and monochrome dialogs. Messages and other file dialogs go to the
// program's own host.

#include <functional>

#include "editor/editor_host.h"

class QWidget;

// The clipboard formats: our packed picture, and what other programs read.
inline constexpr const char* kPackedPictureMime = "application/x-pelfin-dib";

class QtEditorHost : public EditorHost {
 public:
  // `repaint` redraws the canvas (the monochrome preview follows every change).
  QtEditorHost(Host& base, std::function<void()> repaint);
  void SetParent(QWidget* parent) { parent_ = parent; }

  MessageAnswer ShowMessage(int id, MessageButtons buttons) override;
  std::filesystem::path AskFile(const FileDialogRequest& r) override;
  MessageAnswer ShowText(const std::string& text, MessageButtons buttons) override;
  bool PutClipboardPicture(const std::vector<uint8_t>& packed) override;
  std::vector<uint8_t> TakeClipboardPicture() override;
  bool AskTextInput(std::string& text, bool& vertical, TextLogFont& font) override;
  bool AskFont(TextLogFont& font, uint32_t& colour) override;
  bool RunMonochromeDialog(MonochromeControl& control) override;

 private:
  Host& base_;
  std::function<void()> repaint_;
  QWidget* parent_ = nullptr;
};

// A packed picture as a BMP file (a 14-byte file header in front) and back.
std::vector<uint8_t> BmpFileOfPackedPicture(const std::vector<uint8_t>& packed);
// Any image as a packed 24-bit picture; empty for a null image.
std::vector<uint8_t> PackedPictureOfImage(const class QImage& image);
