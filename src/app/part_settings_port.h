#pragma once
// The part settings as the shell's PartsPort: the two settings dialogs and the wood-grain
// sheet, working on the application's record, shell state and 3D preview.
//
// The board textures belong to the editor's board state, so the one who assembles the
// program hands them in through the three texture callbacks (without them a grain or flag
// change still rebuilds the board, but its texture picture stays as it was).

#include <functional>
#include <memory>

#include "app/module_ports.h"
#include "app/part_settings_dialogs.h"

class PelfinApp;

struct BoardTextureCalls {
  std::function<bool(int board)> has_outlines;       // the board's outline list is not empty
  std::function<void(int board)> build_texture;      // BuildBoardTexture(b, b, no recomputation)
  std::function<void(int board)> refresh_textures;   // RefreshBoardTextures(b)
};

// Made before the application (it goes into AppSetup::parts) and attached to it right
// after: `port->Attach(app)`. Until then every call does nothing.
class PartSettingsPort : public PartsPort {
 public:
  explicit PartSettingsPort(BoardTextureCalls textures = {});
  ~PartSettingsPort() override;
  void Attach(PelfinApp& app);

  void OpenPartSettings(int part, int& selected_part, QWidget* parent) override;
  bool BoardSettingsOpen() const override;
  void MoveBoard(int direction) override;
  void DestroyBoardSettings() override;
  void DestroyBaseSettings() override;
  void ReleaseWoodGrain() override;

  PartSettingsDialogs* Dialogs() const { return dialogs_.get(); }
  // Replaces the colour and wood-grain dialogs (tests); call before the first opening.
  PartSettingsLinks& Links() { return links_; }

 private:
  class Hooks;
  PelfinApp* app_ = nullptr;
  BoardTextureCalls textures_;
  std::unique_ptr<Hooks> hooks_;
  GrainSheet sheet_;
  PartSettingsLinks links_;
  std::unique_ptr<PartSettingsDialogs> dialogs_;
};
