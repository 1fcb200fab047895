/*
 * Writes a design board's flags and position into the record, from check boxes, single steps,
 * typed numbers or a reset to the catalogue. Along z the room for one board depends on where the
 * other stands at that moment. A step is clamped and then moved clear of the other board, whereas
 * a typed number out of range is refused and the trail's value comes back. The record is written
 * before the hooks run, because they rebuild from it.
 */
#include "preview3d/part_settings_board.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue.h"
#include "model/stand_record.h"
#include "preview3d/part_settings_number.h"
#include "res/message_ids.h"

namespace {

void Changed(PartEdit& e) {
  if (e.unsaved_changes) *e.unsaved_changes = true;
  if (e.hooks) e.hooks->RebuildAndRender(e.part);
}

// The gap rule: the front board stays at least board_depth in front of the back board; the
// board that moved gives way.
void KeepGap(StandParams& p, int board) {
  // With the back board at 1 and a depth of 0.5, a front board at 0.8 is set to 0.5; the back
  // board stays put.
  if (board == kPartFrontBoard) {
    if (p.board_pos_z[1] - p.board_depth < p.board_pos_z[0]) p.board_pos_z[0] = p.board_pos_z[1] - p.board_depth;
  } else {
    if (p.board_pos_z[0] + p.board_depth > p.board_pos_z[1]) p.board_pos_z[1] = p.board_pos_z[0] + p.board_depth;
  }
}

}  // namespace

void SetBoardFlags(PartEdit& e, bool reversed, bool outside) {
  if (!IsBoardPart(e.part)) return;
  e.params->board_flags[e.part] = static_cast<uint8_t>((outside ? kBoardOutside : 0) | (reversed ? kBoardReversed : 0));
  if (e.unsaved_changes) *e.unsaved_changes = true;
  // The outlines are traced before the rebuild, so that it works with the new shape.
  if (e.hooks && e.hooks->BoardHasOutlines(e.part)) e.hooks->RefreshBoardTextures(e.part);
  if (e.hooks) e.hooks->RebuildAndRender(e.part);
}

void MoveBoard(PartEdit& e, MoveDirection direction) {
  if (!IsBoardPart(e.part)) return;
  StandParams& p = *e.params;
  const int b = e.part;
  const float s = p.board_size;
  const float dx = direction == MoveDirection::left ? -0.1f : direction == MoveDirection::right ? 0.1f : 0.0f;
  const float dz = direction == MoveDirection::up ? 0.1f : direction == MoveDirection::down ? -0.1f : 0.0f;
  // Both axes are clamped on every step, so a board lying outside in x is brought in even by a
  // move along z.
  p.board_pos_x[b] = std::clamp(p.board_pos_x[b] + dx, -s, s);
  p.board_pos_z[b] = std::clamp(p.board_pos_z[b] + dz, -s / 2, s / 2);
  // The gap comes after the clamp and wins over it: with size 10, depth 1 and the back board at
  // -5, the front board lands at -6.
  KeepGap(p, b);
  // The gap rule may push a board beyond the record's rule when it was already far out.
  for (float& z : p.board_pos_z) z = std::clamp(z, -kMaxLengthCm, kMaxLengthCm);
  Changed(e);
}

NumberRange BoardPositionRange(const StandParams& p, int board, BoardAxis axis) {
  const float s = p.board_size;
  if (axis == BoardAxis::x) return {-s, s};
  // With size 20, depth 1 and the back board at 3, the front board may stand from -10 to 2.
  if (board == kPartFrontBoard) return {-s / 2, std::min(s / 2, p.board_pos_z[1] - p.board_depth)};
  return {std::max(-s / 2, p.board_pos_z[0] + p.board_depth), s / 2};
}

bool BoardPositionAllowed(const StandParams& p, int board, BoardAxis axis, float value) {
  if (!IsBoardPart(board)) return false;
  const NumberRange r = BoardPositionRange(p, board, axis);
  // The ends count as allowed, but exactly: the small tolerance of JudgeTypedNumber does not apply
  // here.
  return r.min <= value && value <= r.max;
}

TypedEntry TypeBoardPosition(PartEdit& e, BoardAxis axis, std::string_view text, TypedTrail& trail) {
  if (!IsBoardPart(e.part)) return {};
  TypedEntry entry;
  entry.range = BoardPositionRange(*e.params, e.part, axis);
  const JudgedNumber judged = JudgeTypedNumber(text, entry.range);
  entry.verdict = judged.verdict;
  if (judged.verdict == EntryVerdict::unfinished) return entry;
  float& field = (axis == BoardAxis::x ? e.params->board_pos_x : e.params->board_pos_z)[e.part];
  if (judged.verdict == EntryVerdict::stored) NoteTaken(trail, text, judged.value);
  const float v = judged.verdict == EntryVerdict::stored ? judged.value : PutBack(trail, text);
  // Skips the unsaved mark and the rebuild when the record already holds the value put back.
  if (judged.verdict == EntryVerdict::refused && field == v) return entry;
  field = v;
  Changed(e);
  return entry;
}

bool ResetBoardPosition(PartEdit& e, Host& host) {
  if (!IsBoardPart(e.part)) return false;
  if (host.ShowMessage(msg::kAskResetPartPosition, MessageButtons::ok_cancel) != MessageAnswer::ok)
    return false;
  const IniFile catalogue = LoadIni(e.catalogue_path);
  auto position = [&](const char* key) {
    return ReadSoundCatalogueNumber(catalogue, "board", key, 0.0f, CatalogueValue::length);
  };
  e.params->board_pos_x[e.part] = position("pos_x");
  // One catalogue number serves both boards, mirrored about z = 0: 3 puts the back board at 3 and
  // the front board at -3.
  e.params->board_pos_z[e.part] = position("pos_z") * (e.part == kPartFrontBoard ? -1.0f : 1.0f);
  Changed(e);
  return true;
}
