#pragma once
// The record's raw 344-byte image: checking, reading and writing it.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/stand_params.h"

// The rule of a sound record, shared by the catalogue loader, the part settings and the
// work-file reader. Sizes (board, base, pillar, LED, shade, shade board and switch sizes
// and heights) lie within kMinSizeCm..kMaxSizeCm; every other length and position within
// +-kMaxLengthCm.
inline constexpr float kMinSizeCm = 0.1f;
inline constexpr float kMaxSizeCm = 1000.0f;
inline constexpr float kMaxLengthCm = 1000.0f;
// Screw positions are canvas pixels from the board's left edge (the board is 512 wide). The
// editor lets a screw be dropped beside the board; up to a board's width either side is kept.
inline constexpr int32_t kBoardPixels = 512;
inline constexpr int32_t kMinScrewX = -kBoardPixels;
inline constexpr int32_t kMaxScrewX = 2 * kBoardPixels;

bool IsSoundSize(float v);    // finite, within kMinSizeCm..kMaxSizeCm
bool IsSoundLength(float v);  // finite, within +-kMaxLengthCm

// Whether every part of the program can use the record as it is: stand_type 1..6, every
// size and length sound, screws within kMinScrewX..kMaxScrewX, corner kinds, design_count and
// shade_display 0..2, flags and colours without stray bits. Text fields need no check
// (they are read within their buffers), nor do grains (any pattern number draws) or the
// fields nothing reads (data_mark, the viewport, the spare flags, the padding).
bool IsSoundStandParams(const StandParams& p);

// Makes a record read from a file sound where that loses nothing but nonsense: a size
// above 0 but below kMinSizeCm becomes kMinSizeCm, screws are clamped to the board,
// kinds, counts and the shade display above 2 are clamped, flags and colours lose their
// stray bits. False (the record then is garbage and must be refused) for a stand type
// outside 1..6, a float that is not finite, a size of 0 or less or above kMaxSizeCm, or a
// length beyond +-kMaxLengthCm. After true, IsSoundStandParams holds; a sound record comes
// back unchanged.
bool RepairStandParams(StandParams& p);

// Takes exactly 344 bytes over `out` when RepairStandParams accepts them (repaired);
// anything else leaves `out` untouched.
bool StandParamsFromBytes(std::string_view bytes, StandParams& out);
std::string StandParamsBytes(const StandParams& p);

// Reads a work file over `out`; false (nothing changed) for a file that cannot be read,
// is not exactly 344 bytes, or is refused by RepairStandParams.
bool ReadStandParamsFile(const std::filesystem::path& path, StandParams& out);
// Writes the 344 bytes through a temporary file renamed over the target.
bool WriteStandParamsFile(const std::filesystem::path& path, const StandParams& p);
