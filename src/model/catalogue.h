#pragma once
// The parts catalogue (PELFIN_DATA.INI beside the program) and the new-stand loader.

#include <string_view>

#include "model/ini_file.h"
#include "model/stand_params.h"

inline constexpr const char* kCatalogueFileName = "PELFIN_DATA.INI";

// A length or position: the key's text (at most 259 bytes) read as atof reads it, in the
// C locale; `fallback` when the text is empty (file, key or value missing).
float ReadCatalogueNumber(const IniFile& catalogue, std::string_view section,
                          std::string_view key, float fallback);

// Fills the record for a new stand of p.stand_type from the catalogue. stand_type, the
// viewport fields, the background colour, the padding bytes and (type 1) pillar_corner
// keep their values; so do the board fields for a stand without boards.
void LoadNewStand(StandParams& p, const IniFile& catalogue);

// The corner limits the part settings read each time they are needed.
float MinBaseCorner(const IniFile& catalogue);
float MaxBaseCorner(const IniFile& catalogue, const StandParams& p);
float MinPillarCorner(const IniFile& catalogue);
float MaxPillarCorner(const IniFile& catalogue, const StandParams& p);
