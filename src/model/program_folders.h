#pragma once
// Where the program's data lies and where its temporary pictures go.

#include <filesystem>
#include <optional>
#include <string>

// The folder of the running executable (the data files lie beside it); `argv0` is used
// only when the system cannot tell.
std::filesystem::path ProgramFolder(const char* argv0);

// The folder of the program's data: the executable's own folder when the catalogue lies there
// (the build tree, or the program copied with its data from the kit's disc), else
// `executable_folder`/../share/pelfin, where an installed package keeps it whatever its prefix.
std::filesystem::path DataFolder(const std::filesystem::path& executable_folder);

// The kit disc's installer beside a program run with its data: `executable_folder`/../install/
// Setup.exe. Empty for an installed program (its data under share/), which has nothing to install.
std::filesystem::path InstallerPath(const std::filesystem::path& executable_folder);

// A folder only this user can enter: `base`/pelfin-<uid>, created with mode 0700, refused
// when it is a link, not a folder, not ours or open to others. nullopt when no such folder
// can be had.
std::optional<std::filesystem::path> PrivateTempFolder(const std::filesystem::path& base);

// The system's temporary folder ($TMPDIR, else /tmp).
std::filesystem::path SystemTempFolder();

// One running copy's own subfolder of the private folder, held by a lock on a file beside
// it for as long as the object lives, so a second copy never touches the first one's files.
class InstanceFolder {
 public:
  static std::optional<InstanceFolder> Acquire(const std::filesystem::path& private_folder);
  InstanceFolder(InstanceFolder&& other) noexcept;
  InstanceFolder& operator=(InstanceFolder&&) = delete;
  ~InstanceFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  InstanceFolder(std::filesystem::path path, int lock_fd) : path_(std::move(path)), lock_fd_(lock_fd) {}
  std::filesystem::path path_;
  int lock_fd_ = -1;
};
