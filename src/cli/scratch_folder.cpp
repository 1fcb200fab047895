/*
 * Creates a uniquely named folder and removes it again on destruction.
 */
#include "cli/scratch_folder.h"

#include <stdlib.h>

#include "model/program_folders.h"

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool ScratchFolder::Make(const std::string& prefix) {
  auto base = PrivateTempFolder(SystemTempFolder());
  if (!base) return false;
  std::string pattern = (*base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) return false;
  path_ = pattern;
  return true;
}
