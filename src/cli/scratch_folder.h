#pragma once
// A fresh folder of this user's private temporary folder for one command's board textures,
// removed with everything in it when the command ends.

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();
  // Makes <private temp>/<prefix>-XXXXXX; false when no private folder can be had.
  bool Make(const std::string& prefix);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
