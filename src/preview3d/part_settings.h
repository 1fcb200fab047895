#pragma once
// The rules of the part settings: which fields of the record each part uses, the corner
// limits from the catalogue, and what every control of the two settings dialogs does to the
// record. The dialogs only move values between their controls and these functions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "model/ini_file.h"
#include "model/stand_params.h"
#include "preview3d/part_settings_number.h"

// The parts by the numbers SelectedPart uses.
inline constexpr int kPartFrontBoard = 0;
inline constexpr int kPartBackBoard = 1;
inline constexpr int kPartBase = 2;
inline constexpr int kPartPillar = 3;

inline bool IsBoardPart(int part) { return part == kPartFrontBoard || part == kPartBackBoard; }
inline bool IsBasePart(int part) { return part == kPartBase || part == kPartPillar; }

// What a change sets off beyond the record. Every default does nothing, so the rules work
// (and are tested) without a 3D preview.
class PartSettingsHooks {
 public:
  virtual ~PartSettingsHooks() = default;
  // RenderPreview alone (a dialog opening shows the stand as it is).
  virtual void Render() {}
  // RebuildStand(part) of the 3D stand, then RenderPreview, so the view shows it at once.
  virtual void RebuildAndRender(int part) {}
  // Whether the board's traced outline list holds anything (only then has it a texture).
  virtual bool BoardHasOutlines(int board) const { return false; }
  // The board's texture picture made anew from its current outlines (colour or grain change).
  virtual void BuildBoardTexture(int board) {}
  // The board's outlines traced again, then the textures (the reversed/outside flags).
  virtual void RefreshBoardTextures(int board) {}
};

// One open settings dialog's hold on the work: the record, the unsaved flag, where the
// catalogue lies (read afresh each time a limit is needed) and the part it edits.
struct PartEdit {
  StandParams* params = nullptr;
  bool* unsaved_changes = nullptr;
  std::filesystem::path catalogue_path;
  PartSettingsHooks* hooks = nullptr;
  int part = -1;
};

// The record's fields of a part; nullptr where the part has no such field.
uint8_t* CornerKindField(StandParams& p, int part);  // base, pillar
float* CornerSizeField(StandParams& p, int part);    // base, pillar
uint8_t* GrainField(StandParams& p, int part);       // every part
uint32_t* ColourField(StandParams& p, int part);     // every part
uint8_t GrainOf(const StandParams& p, int part);
uint32_t ColourOf(const StandParams& p, int part);

using CornerLimits = NumberRange;
// [base] or [pillar2] min_corner (default 0) and max_corner (default half the part's size).
CornerLimits CornerLimitsFor(const StandParams& p, const IniFile& catalogue, int part);

// 1 straight, else 2 curve, else 0 none.
inline int CornerKindOf(bool straight, bool curve) { return straight ? 1 : curve ? 2 : 0; }

// The values a settings dialog shows when it opens for `part`.
struct PartForm {
  // base / pillar
  bool chamfer_shown = false;
  bool chamfer = false;
  bool straight = false;
  bool curve = false;
  bool size_enabled = false;  // the size box and its spin: only with a corner cut
  double corner_size = 0;
  // design board
  bool reversed = false;
  bool outside = false;
  double pos_x = 0;
  double pos_z = 0;
  // every part
  bool grain = false;
  int grain_number = 1;  // what ticking the wood grain gives: the part's grain, or 1
  uint32_t colour = 0;   // COLORREF
};
PartForm InitialPartForm(const StandParams& p, int part);

// Each handler below writes the record, marks the work unsaved and rebuilds and renders
// the edited part; a call that changes nothing leaves everything alone where noted.

// The chamfer box of the base.
void SetChamfer(PartEdit& e, bool chamfer);

// The straight/curve pair: clicking one clears the other. `clicked_straight` says which was
// clicked; both checks are updated in place.
void ClickCornerCheck(bool clicked_straight, bool& straight, bool& curve);
// Stores the corner kind the two checks give.
void ApplyCornerKind(PartEdit& e, bool straight, bool curve);

// What a number box's text came to after a change, with the values the box takes (for the
// message of a refusal).
struct TypedEntry {
  EntryVerdict verdict = EntryVerdict::unfinished;
  NumberRange range;
};

// The size box's text after a change: stored (and the kind applied, and noted in the box's
// trail) when it is a number within the catalogue limits. A refused text puts back what the
// trail gives (PutBack), so no number on the way to it ("2" of "20") stays in the record
// while the box shows something else; a number still being typed changes nothing.
TypedEntry TypeCornerSize(PartEdit& e, std::string_view text, bool straight, bool curve, TypedTrail& trail);
// One spin step: the size moves by 0.1 x delta (kept to one decimal, as the box shows it)
// when it stays within the limits. The new size, or nothing when the step was refused.
std::optional<float> StepCornerSize(PartEdit& e, int delta, bool straight, bool curve);

// The wood-grain box: the part's grain is `grain_number` when ticked, 0 when cleared.
void SetGrainShown(PartEdit& e, bool ticked, int grain_number);
// The end of the wood-grain dialog: `chosen` after OK, nothing after Cancel (the grain
// stays, the part is still rebuilt).
void ChooseGrain(PartEdit& e, std::optional<int> chosen);
// The end of the colour dialog: nothing at all happens when it was cancelled.
void ChooseColour(PartEdit& e, std::optional<uint32_t> chosen);
