#pragma once
// The parts catalogue (PELFIN_DATA.INI beside the program) and the new-stand loader.

#include <string>
#include <string_view>
#include <vector>

#include "model/ini_file.h"
#include "model/stand_params.h"

inline constexpr const char* kCatalogueFileName = "PELFIN_DATA.INI";

// A length or position: the key's text (at most 259 bytes) read as atof reads it, in the
// C locale; `fallback` when the text is empty (file, key or value missing).
float ReadCatalogueNumber(const IniFile& catalogue, std::string_view section,
                          std::string_view key, float fallback);

// What a catalogue value stands for in the record's rule (model/stand_record.h).
enum class CatalogueValue { size, length };

// ReadCatalogueNumber, kept only when the record's rule accepts it for that kind of field:
// otherwise `fallback`, and "[section] key" is added to `replaced` (once) when given.
float ReadSoundCatalogueNumber(const IniFile& catalogue, std::string_view section,
                               std::string_view key, float fallback, CatalogueValue kind,
                               std::vector<std::string>* replaced = nullptr);

// Fills the record for a new stand of p.stand_type from the catalogue. stand_type, the
// viewport fields, the background colour, the padding bytes and (type 1) pillar_corner
// keep their values; so do the board fields for a stand without boards. A key whose value
// would make the record unsound (a size that is not a number, 0, negative or too large; a
// colour beyond 24 bits; a screw position off the board) takes its built-in default; the
// result names those keys as "[section] key", each once, in the order they were read.
std::vector<std::string> LoadNewStand(StandParams& p, const IniFile& catalogue);

// The message that tells which keys of the catalogue were replaced by their defaults
// (msg::kCatalogueValueReplaced with the keys joined); empty when none were.
std::string ReplacedKeysMessage(const std::vector<std::string>& replaced);

// The corner limits the part settings read each time they are needed; a limit that is no
// sound length takes its default.
float MinBaseCorner(const IniFile& catalogue);
float MaxBaseCorner(const IniFile& catalogue, const StandParams& p);
float MinPillarCorner(const IniFile& catalogue);
float MaxPillarCorner(const IniFile& catalogue, const StandParams& p);
