/*
 * Lets the user pick a font by family, style and size, and turns those choices back into a
 * TextLogFont. The constructor fills the lists and selects the rows closest to the incoming font
 * before it connects any signal. After that a new family refills the styles, and a change in any
 * list redraws the sample from Chosen(), which also gives the caller the result. start_ keeps the
 * incoming font and supplies whatever the lists do not decide.
 */
#include "app/editor/editor_font_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include "editor/text_font.h"

namespace {

// Screen pixels per point.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Sizes offered in points; the text tool's default cell (504 pixels) is 378 points.
constexpr int kSizes[] = {8,   9,   10,  11,  12,  14,  16,  18,  20,  22,  24,  26,  28,
                          36,  48,  72,  96,  128, 160, 200, 240, 288, 320, 378, 420, 480};

// Turns a cell height in pixels, of either sign, into whole points, rounded to the nearest: -504
// gives 378 and -16 gives 12. A height of 0 gives 1, so the size list gets no zero entry.
int PointsOf(int32_t height) {
  const int pixels = height < 0 ? -height : height;
  return std::max(1, static_cast<int>(pixels / kPixelsPerPoint + 0.5));
}

// Families with Japanese letters first, then every other one, each group in the database's order.
QStringList FamiliesJapaneseFirst() {
  QStringList list = QFontDatabase::families(QFontDatabase::Japanese);
  const QSet<QString> japanese(list.begin(), list.end());
  for (const QString& f : QFontDatabase::families())
    if (!japanese.contains(f)) list << f;
  return list;
}

// Selects the first row whose whole text matches, ignoring case. Without a match the current row
// stays, and row 0 is taken only when nothing is selected yet.
void SelectText(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchFixedString);
  if (!found.isEmpty()) {
    list->setCurrentItem(found.front());
    list->scrollToItem(found.front());
  } else if (list->count() > 0 && !list->currentItem()) {
    list->setCurrentRow(0);
  }
}

}  // namespace

TextFontDialog::TextFontDialog(const TextLogFont& font, QWidget* parent)
    : QDialog(parent), start_(font) {
  setObjectName("textFontDialog");
  setWindowTitle("ﾌｫﾝﾄ");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("ﾌｫﾝﾄ名:", this), 0, 0);
  grid->addWidget(new QLabel("ｽﾀｲﾙ:", this), 0, 1);
  grid->addWidget(new QLabel("ｻｲｽﾞ:", this), 0, 2);
  families_ = new QListWidget(this);
  families_->setObjectName("fontFamilies");
  styles_ = new QListWidget(this);
  styles_->setObjectName("fontStyles");
  sizes_ = new QListWidget(this);
  sizes_->setObjectName("fontSizes");
  grid->addWidget(families_, 1, 0);
  grid->addWidget(styles_, 1, 1);
  grid->addWidget(sizes_, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);

  families_->addItems(FamiliesJapaneseFirst());
  const int points = PointsOf(font.height);
  QList<int> sizes(std::begin(kSizes), std::end(kSizes));
  // A size outside the table gets a row of its own in numeric order, so the preset can be selected
  // exactly: a height of -20 is 15 points and lands between 14 and 16.
  if (!sizes.contains(points)) {
    sizes << points;
    std::sort(sizes.begin(), sizes.end());
  }
  for (int s : sizes) sizes_->addItem(QString::number(s));

  sample_ = new QLabel("Aaあア亜", this);
  sample_->setObjectName("fontSample");
  sample_->setMinimumHeight(48);
  sample_->setAlignment(Qt::AlignCenter);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("色:", this));
  colours_ = new QComboBox(this);
  colours_->setObjectName("fontColour");
  const struct {
    const char* name;
    uint32_t colour;
  } kColours[] = {{"黒", 0x000000}, {"赤", 0x0000FF}, {"緑", 0x008000}, {"青", 0xFF0000},
                  {"黄", 0x00FFFF}, {"白", 0xFFFFFF}};
  for (const auto& c : kColours) colours_->addItem(c.name, QVariant::fromValue(c.colour));
  row->addWidget(colours_);
  row->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(sample_);
  layout->addLayout(row);
  layout->addWidget(buttons);

  // The family comes first because FillStyles() reads it. No style is selected yet, so this first
  // call picks one by weight and slant.
  SelectText(families_, QString::fromStdString(FontFamilyFor(font.face_name)));
  FillStyles();
  SelectText(sizes_, QString::number(points));
  // FillStyles() keeps the style list silent, so the sample is redrawn here, once, after the new
  // styles are in.
  connect(families_, &QListWidget::currentRowChanged, this, [this] {
    FillStyles();
    ShowSample();
  });
  connect(styles_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
  connect(sizes_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
  ShowSample();
  resize(560, 420);
}

void TextFontDialog::FillStyles() {
  const QString previous = styles_->currentItem() ? styles_->currentItem()->text() : QString();
  const QString family = families_->currentItem() ? families_->currentItem()->text() : QString();
  // Without the block, clearing and refilling would emit currentRowChanged and draw samples from a
  // half-filled list. It ends on either return.
  QSignalBlocker block(styles_);
  styles_->clear();
  QStringList styles = QFontDatabase::styles(family);
  if (styles.isEmpty()) styles << "Regular";
  styles_->addItems(styles);
  // Keep the style the pupil had; the first time, the one nearest the font's weight and slant.
  if (!previous.isEmpty() && !styles_->findItems(previous, Qt::MatchFixedString).isEmpty()) {
    SelectText(styles_, previous);
    return;
  }
  const bool bold = start_.weight >= 600, italic = start_.italic != 0;
  int best = 0, best_score = 1 << 30;
  for (int i = 0; i < styles.size(); ++i) {
    const int weight = QFontDatabase::weight(family, styles[i]);
    const bool slanted = QFontDatabase::italic(family, styles[i]);
    // Lower is better. The 1000 for a wrong slant outweighs the difference in weight, so slant
    // decides first: when bold upright is wanted, Bold scores 0, Regular 300 and Bold Italic 1000.
    // On a tie the earlier style stays.
    const int score = std::abs(weight - (bold ? QFont::Bold : QFont::Normal)) +
                      (slanted != italic ? 1000 : 0);
    if (score < best_score) best = i, best_score = score;
  }
  styles_->setCurrentRow(best);
}

TextLogFont TextFontDialog::Chosen() const {
  TextLogFont font = start_;
  const QString family = families_->currentItem() ? families_->currentItem()->text() : QString();
  const QString style = styles_->currentItem() ? styles_->currentItem()->text() : QString();
  // The family standing in for the face asked for keeps that face's name.
  if (!family.isEmpty() && family.toStdString() != FontFamilyFor(start_.face_name))
    font.face_name = family.toStdString();
  const int point = sizes_->currentItem() ? sizes_->currentItem()->text().toInt() : 0;
  // The result is negative whatever sign came in: 10 points make 13.33 pixels, rounded to -13.
  font.height = -static_cast<int32_t>((point > 0 ? point : PointsOf(start_.height)) *
                                          kPixelsPerPoint + 0.5);
  if (!family.isEmpty() && !style.isEmpty()) {
    // A family with one face is drawn bold by hand: keep the weight asked for then.
    const bool one_face = QFontDatabase::styles(family).size() <= 1;
    // Only two weights come out of a style: DemiBold and heavier give 700, lighter ones such as
    // Medium give 400.
    if (!one_face) font.weight = QFontDatabase::weight(family, style) >= QFont::DemiBold ? 700 : 400;
    if (!one_face) font.italic = QFontDatabase::italic(family, style) ? 1 : 0;
  }
  if (font.weight == 0) font.weight = 400;
  return font;
}

uint32_t TextFontDialog::Colour() const { return colours_->currentData().value<uint32_t>(); }

void TextFontDialog::ShowSample() {
  TextLogFont shown = Chosen();
  QFont f = MakeTextFont(shown);
  // Chosen() gives a negative height, so the sign is turned for setPixelSize(). The limits keep
  // the sample legible and small enough for the dialog: 504 pixels are shown at 40.
  f.setPixelSize(std::min(40, std::max(8, -shown.height)));
  sample_->setFont(f);
}

// Both references are written only after OK, so cancelling leaves the caller's font and colour as
// they were.
bool AskTextFont(TextLogFont& font, uint32_t& colour, QWidget* parent) {
  TextFontDialog dialog(font, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  font = dialog.Chosen();
  colour = dialog.Colour();
  return true;
}
