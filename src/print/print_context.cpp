/*
 * Joins folder and number: n = 3 gives Pelfin_texture/3.bmp, unchecked for existence.
 */
#include "print/print_context.h"

#include <string>

std::filesystem::path GrainPicturePath(const PrintSources& s, int n) {
  return s.program_folder / "Pelfin_texture" / (std::to_string(n) + ".bmp");
}
