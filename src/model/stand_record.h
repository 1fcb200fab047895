#pragma once
// The record's raw 344-byte image: checking, reading and writing it.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/stand_params.h"

// Whether the numbers of a record are usable: every float finite, every size above 0 and
// at most 1000 cm, positions within +-1000 cm, stand_type 1..6.
bool IsSoundStandParams(const StandParams& p);

// Takes exactly 344 sound bytes over `out`; anything else leaves `out` untouched.
bool StandParamsFromBytes(std::string_view bytes, StandParams& out);
std::string StandParamsBytes(const StandParams& p);

// Reads a work file over `out`; false (nothing changed) for a file that cannot be read,
// is not exactly 344 bytes, or holds unsound numbers.
bool ReadStandParamsFile(const std::filesystem::path& path, StandParams& out);
// Writes the 344 bytes through a temporary file renamed over the target.
bool WriteStandParamsFile(const std::filesystem::path& path, const StandParams& p);
