#pragma once
// The font dialog of the text tool: lists of families (Japanese ones first), styles and
// sizes, a sample line and a colour choice (the letters are always black; another colour
// only brings a notice).

#include <QDialog>
#include <cstdint>

#include "editor/editor_state.h"

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

class TextFontDialog : public QDialog {
 public:
  TextFontDialog(const TextLogFont& font, QWidget* parent);

  // The font as chosen: face, cell height from the size in points, weight and italic from
  // the style; underline and strike-out as they came in.
  TextLogFont Chosen() const;
  // The colour chosen (0x00BBGGRR).
  uint32_t Colour() const;

  QListWidget* Families() const { return families_; }
  QListWidget* Styles() const { return styles_; }
  QListWidget* Sizes() const { return sizes_; }

 private:
  void FillStyles();
  void ShowSample();

  TextLogFont start_;
  QListWidget* families_ = nullptr;
  QListWidget* styles_ = nullptr;
  QListWidget* sizes_ = nullptr;
  QComboBox* colours_ = nullptr;
  QLabel* sample_ = nullptr;
};

// Shows the dialog preset from `font` and updates it on OK; `colour` receives the colour
// chosen (0x00BBGGRR). False when cancelled.
bool AskTextFont(TextLogFont& font, uint32_t& colour, QWidget* parent);
