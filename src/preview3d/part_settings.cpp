/*
 * Carries the actions of a settings dialog into the StandParams that a PartEdit points to. The
 * field functions return the address that belongs to the edited part, or null where it has none,
 * and a handler that gets null leaves before writing. After a write, Changed sets the unsaved flag
 * and then asks the hooks to rebuild and draw. A typed or stepped corner size is held to limits
 * taken from the catalogue at that moment, and both ways end in ApplyCornerKind, so size and kind
 * reach the view in one rebuild.
 */
#include "preview3d/part_settings.h"

#include <cmath>

#include "model/catalogue.h"
#include "preview3d/part_settings_number.h"

namespace {

// Without hooks the calls land on a shared do-nothing object, so callers need no null check.
PartSettingsHooks& HooksOf(PartEdit& e) {
  static PartSettingsHooks none;
  return e.hooks ? *e.hooks : none;
}

// Marks the work unsaved and shows the edited part as it now is.
void Changed(PartEdit& e) {
  if (e.unsaved_changes) *e.unsaved_changes = true;
  HooksOf(e).RebuildAndRender(e.part);
}

// A board's texture follows its colour and grain; only a board with outlines has one.
void RebuildTextureOfBoard(PartEdit& e) {
  // The board test comes first because the part number is passed on as a board number.
  if (IsBoardPart(e.part) && HooksOf(e).BoardHasOutlines(e.part)) HooksOf(e).BuildBoardTexture(e.part);
}

// Sizes are kept as the box shows them, to one decimal.
float OneDecimal(double v) { return static_cast<float>(std::round(v * 10.0) / 10.0); }

bool WithinLimits(float v, const CornerLimits& l) { return l.min <= v && v <= l.max; }

}  // namespace

uint8_t* CornerKindField(StandParams& p, int part) {
  if (part == kPartBase) return &p.base_corner_kind;
  if (part == kPartPillar) return &p.pillar_corner_kind;
  return nullptr;
}

float* CornerSizeField(StandParams& p, int part) {
  if (part == kPartBase) return &p.base_corner;
  if (part == kPartPillar) return &p.pillar_corner;
  return nullptr;
}

// The part number itself indexes the per-board arrays, so the two board constants must stay 0 and
// 1.
uint8_t* GrainField(StandParams& p, int part) {
  if (IsBoardPart(part)) return &p.board_grain[part];
  if (part == kPartBase) return &p.base_grain;
  if (part == kPartPillar) return &p.pillar_grain;
  return nullptr;
}

uint32_t* ColourField(StandParams& p, int part) {
  if (IsBoardPart(part)) return &p.board_colors[part];
  if (part == kPartBase) return &p.base_color;
  if (part == kPartPillar) return &p.pillar_color;
  return nullptr;
}

uint8_t GrainOf(const StandParams& p, int part) {
  if (IsBoardPart(part)) return p.board_grain[part];
  if (part == kPartBase) return p.base_grain;
  if (part == kPartPillar) return p.pillar_grain;
  return 0;
}

uint32_t ColourOf(const StandParams& p, int part) {
  if (IsBoardPart(part)) return p.board_colors[part];
  if (part == kPartBase) return p.base_color;
  if (part == kPartPillar) return p.pillar_color;
  return 0;
}

// Every part but the pillar gets the base's limits; the callers here turn boards away first
// through CornerSizeField.
CornerLimits CornerLimitsFor(const StandParams& p, const IniFile& catalogue, int part) {
  if (part == kPartPillar) return {MinPillarCorner(catalogue), MaxPillarCorner(catalogue, p)};
  return {MinBaseCorner(catalogue), MaxBaseCorner(catalogue, p)};
}

PartForm InitialPartForm(const StandParams& p, int part) {
  PartForm f;
  if (IsBasePart(part)) {
    const int kind = part == kPartBase ? p.base_corner_kind : p.pillar_corner_kind;
    f.chamfer_shown = part == kPartBase;
    f.chamfer = part == kPartBase && p.base_chamfer != 0;
    f.straight = kind == 1;
    f.curve = kind == 2;
    f.size_enabled = kind != 0;
    f.corner_size = part == kPartBase ? p.base_corner : p.pillar_corner;
  } else if (IsBoardPart(part)) {
    f.reversed = (p.board_flags[part] & 2) != 0;
    f.outside = (p.board_flags[part] & 4) != 0;
    f.pos_x = p.board_pos_x[part];
    f.pos_z = p.board_pos_z[part];
  }
  const int grain = GrainOf(p, part);
  f.grain = grain != 0;
  // An ungrained part offers 1, since 0 stored in the record means no grain.
  f.grain_number = grain != 0 ? grain : 1;
  f.colour = ColourOf(p, part);
  return f;
}

void SetChamfer(PartEdit& e, bool chamfer) {
  if (e.part != kPartBase) return;
  e.params->base_chamfer = chamfer ? 1 : 0;
  Changed(e);
}

// The clicked check keeps its state, so unticking it can leave both clear, which CornerKindOf
// turns into 0.
void ClickCornerCheck(bool clicked_straight, bool& straight, bool& curve) {
  if (clicked_straight) curve = false;
  else straight = false;
}

void ApplyCornerKind(PartEdit& e, bool straight, bool curve) {
  uint8_t* kind = CornerKindField(*e.params, e.part);
  if (!kind) return;
  *kind = static_cast<uint8_t>(CornerKindOf(straight, curve));
  Changed(e);
}

// With limits 0 to 10 and a trail begun at 5, typing "2" stores 2; "20" is then refused, PutBack
// drops "2" because "20" starts with it, and the size returns to 5.
TypedEntry TypeCornerSize(PartEdit& e, std::string_view text, bool straight, bool curve, TypedTrail& trail) {
  float* size = CornerSizeField(*e.params, e.part);
  if (!size) return {};
  TypedEntry entry;
  entry.range = CornerLimitsFor(*e.params, LoadIni(e.catalogue_path), e.part);
  const JudgedNumber judged = JudgeTypedNumber(text, entry.range);
  entry.verdict = judged.verdict;
  if (judged.verdict == EntryVerdict::unfinished) return entry;
  if (judged.verdict == EntryVerdict::stored) NoteTaken(trail, text, judged.value);
  // PutBack shortens the trail, so it may run only for a refusal.
  const float v = judged.verdict == EntryVerdict::stored ? judged.value : PutBack(trail, text);
  // Nothing to restore means no unsaved mark and no rebuild; the verdict still reports the
  // refusal.
  if (judged.verdict == EntryVerdict::refused && *size == v) return entry;
  *size = v;
  ApplyCornerKind(e, straight, curve);
  return entry;
}

std::optional<float> StepCornerSize(PartEdit& e, int delta, bool straight, bool curve) {
  float* size = CornerSizeField(*e.params, e.part);
  if (!size) return std::nullopt;
  // Rounding pulls an odd size onto the tenths: 2.34 stepped up gives 2.4.
  const float v = OneDecimal(static_cast<double>(*size) + 0.1 * delta);
  // A step past a limit is refused, not shortened: with a maximum of 3.25, stepping stops at 3.2.
  if (!WithinLimits(v, CornerLimitsFor(*e.params, LoadIni(e.catalogue_path), e.part)))
    return std::nullopt;
  *size = v;
  ApplyCornerKind(e, straight, curve);
  return v;
}

void SetGrainShown(PartEdit& e, bool ticked, int grain_number) {
  uint8_t* grain = GrainField(*e.params, e.part);
  if (!grain) return;
  *grain = ticked ? static_cast<uint8_t>(grain_number) : 0;
  // The texture comes before the redraw in Changed, so the view shows the new grain.
  RebuildTextureOfBoard(e);
  Changed(e);
}

void ChooseGrain(PartEdit& e, std::optional<int> chosen) {
  uint8_t* grain = GrainField(*e.params, e.part);
  if (!grain) return;
  // The field is one byte: 256 would wrap to 0 and read as no grain.
  if (chosen && *chosen >= 1 && *chosen <= 255) {
    *grain = static_cast<uint8_t>(*chosen);
    RebuildTextureOfBoard(e);
  }
  Changed(e);
}

void ChooseColour(PartEdit& e, std::optional<uint32_t> chosen) {
  uint32_t* colour = ColourField(*e.params, e.part);
  // The top byte is dropped on storing, so 0xFF102030 is kept as 0x00102030.
  if (!colour || !chosen) return;
  *colour = *chosen & 0x00FFFFFFu;
  Changed(e);
}
