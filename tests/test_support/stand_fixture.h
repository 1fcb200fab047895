#pragma once
// New stand records as the program makes them: the record cleared, the type and the view
// set, then filled by the real catalogue loader from the shipped catalogue (beside the test
// programs) or from a catalogue given as text. Tests that need other values override the
// fields afterwards.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/catalogue.h"
#include "model/ini_file.h"
#include "test_support/run_program.h"

// The view and background a new stand starts with.
struct StandView {
  int32_t width = 800;
  int32_t height = 600;
  uint32_t background = 0x808000;
};

inline StandParams StandFromCatalogue(const IniFile& catalogue, int32_t type = 1,
                                      StandView view = {}) {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  p.view_width = view.width;
  p.view_height = view.height;
  p.background_color = view.background;
  LoadNewStand(p, catalogue);
  return p;
}

// From the catalogue's text; an empty text gives the loader's built-in defaults.
inline StandParams StandFromCatalogueText(std::string_view catalogue, int32_t type = 1,
                                          StandView view = {}) {
  return StandFromCatalogue(ParseIni(catalogue), type, view);
}

// From the catalogue that ships beside the program.
inline StandParams ShippedStand(int32_t type = 1, StandView view = {}) {
  return StandFromCatalogue(LoadIni(BuiltProgram(kCatalogueFileName)), type, view);
}
