#pragma once
// A class of works for printing tests: p01.idd, p02.idd, … in a folder, each a stand of the
// shipped catalogue (design-board and pillar stands in turn) whose record names its pupil
// "Pupil01", "Pupil02", … with the numbers 1, 2, … in year 1, class 2.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/cp932.h"
#include "model/stand_record.h"
#include "test_support/stand_fixture.h"

inline std::string ClassWorkName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "p%02d.idd", n);
  return name;
}
inline std::string ClassPupilName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Pupil%02d", n);
  return name;
}

inline std::vector<std::filesystem::path> WriteClassWorks(const std::filesystem::path& folder, int count) {
  std::vector<std::filesystem::path> works;
  for (int n = 1; n <= count; ++n) {
    StandParams p = ShippedStand(n % 2 ? 1 : 2);
    StoreFieldText(p.school_name, sizeof p.school_name, "Test School");
    StoreFieldText(p.school_year, sizeof p.school_year, "1");
    StoreFieldText(p.class_name, sizeof p.class_name, "2");
    StoreFieldText(p.pupil_number, sizeof p.pupil_number, std::to_string(n));
    StoreFieldText(p.pupil_name, sizeof p.pupil_name, ClassPupilName(n));
    works.push_back(folder / ClassWorkName(n));
    WriteStandParamsFile(works.back(), p);
  }
  return works;
}
