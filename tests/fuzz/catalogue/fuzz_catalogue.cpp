// The parts catalogue: the file's text read as PELFIN_DATA.INI, a new stand of every type
// loaded from it, and the corner limits. Whatever the catalogue says, the record a new
// stand gets must be one the work reader takes back.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/catalogue.h"
#include "model/stand_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const IniFile catalogue = ParseIni(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int32_t type = 1; type <= 6; ++type) {
    StandParams p;
    std::memset(&p, 0, sizeof p);
    p.stand_type = type;
    p.view_width = 800;
    p.view_height = 600;
    LoadNewStand(p, catalogue);
    volatile float limits = MinBaseCorner(catalogue) + MaxBaseCorner(catalogue, p) +
                            MinPillarCorner(catalogue) + MaxPillarCorner(catalogue, p);
    (void)limits;
    StandParams back;
    if (!StandParamsFromBytes(StandParamsBytes(p), back))
      fuzz::Broken("a new stand from the catalogue is a record the work reader refuses");
  }
  return 0;
}
