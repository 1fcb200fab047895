#pragma once
// Where the program's data lies and where its temporary pictures go.

#include <filesystem>
#include <optional>
#include <string>

// The folder of the running executable (the data files lie beside it); `argv0` is used
// only when the system cannot tell.
std::filesystem::path ProgramFolder(const char* argv0);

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
