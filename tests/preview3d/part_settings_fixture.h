/*
 * Gives each settings test a stand record, an unsaved mark and a catalogue file in a temporary
 * directory, tied together by Edit. The hooks only note the part or board they were called with,
 * one list for each kind of call, so the order between different kinds is not kept.
 */
#pragma once
// A new design-board stand from the built-in catalogue, and hooks that record what a
// settings change set off.

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "preview3d/part_settings.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

struct RecordingHooks : PartSettingsHooks {
  std::vector<int> rebuilt;
  std::vector<int> textures_built;
  std::vector<int> textures_refreshed;
  bool outlines[2] = {false, false};

  void RebuildAndRender(int part) override { rebuilt.push_back(part); }
  bool BoardHasOutlines(int board) const override { return outlines[board]; }
  void BuildBoardTexture(int board) override { textures_built.push_back(board); }
  void RefreshBoardTextures(int board) override { textures_refreshed.push_back(board); }
};

struct PartSettingsFixture {
  TempDir dir;
  StandParams params{};
  bool unsaved = false;
  RecordingHooks hooks;

  explicit PartSettingsFixture(const std::string& catalogue = "", int stand_type = 1) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "PELFIN_DATA.INI") << catalogue;
    params = StandFromCatalogueText(catalogue, stand_type);
  }

  // The result points into this fixture, which must outlive it and stay in place.
  PartEdit Edit(int part) { return PartEdit{&params, &unsaved, dir / "PELFIN_DATA.INI", &hooks, part}; }
};
