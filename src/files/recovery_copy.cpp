/*
 * Stores unsaved work as numbered generation folders behind a small text manifest, and reads it
 * back in a later run. RecoveryCopy::Write fills a fresh generation, switches the manifest to it
 * and then drops the others; OrphanCopy::Read goes the other way, from the manifest to the folder
 * it names. Both sides share the file names, the manifest format and an flock on a file beside
 * each copy, which tells a live owner from a gone one. FindOrphanCopies must win that lock before
 * it reads or deletes anything.
 */
#include "files/recovery_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "files/bmp_codec.h"
#include "model/atomic_file.h"
#include "model/stand_record.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifestName = "manifest";
constexpr const char* kManifestMark = "pelfin recovery copy";
constexpr const char* kCopyPrefix = "copy-";
// More than any copy holds (a record, a path and two board pictures).
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// What ReadManifest parsed. Generation 0 means none was named, so the default never passes for a
// valid manifest.
struct Manifest {
  int generation = 0;
  int stand_type = 0;
  std::array<bool, 2> boards{};
};

fs::path GenerationFolder(const fs::path& copy, int generation) {
  return copy / ("g" + std::to_string(generation));
}

std::string BoardFileName(int n) { return "board_" + std::to_string(n + 1) + ".bmp"; }

// The lock lies beside the folder, not in it, so it can be held while the folder is created and
// deleted: copy-00001a2b gets copy-00001a2b.lock.
fs::path LockPathOf(const fs::path& copy) { return copy.parent_path() / (copy.filename().string() + ".lock"); }

// Checks the size before reading, so an oversized file is never loaded, and again afterwards, so a
// short read counts as failure.
bool ReadWholeFile(const fs::path& path, std::string& out) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && out.size() == size;
}

// The whole text must be a number: "12" gives 12, while "12x", " 12" and an empty text fail.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// For generation 3 of stand type 1 with only the first board, the lines after the mark are
// "generation 3", "stand_type 1" and "board 1". Boards count from 0 in the array but from 1 in the
// file.
std::string ManifestText(int generation, const RecoveredWork& w) {
  std::string text = std::string(kManifestMark) + "\n";
  text += "generation " + std::to_string(generation) + "\n";
  text += "stand_type " + std::to_string(w.params.stand_type) + "\n";
  for (int n = 0; n < 2; ++n)
    if (!w.boards[static_cast<std::size_t>(n)].empty()) text += "board " + std::to_string(n + 1) + "\n";
  return text;
}

// Strict on purpose: a wrong mark, an unknown key, a board other than 1 or 2 or a malformed number
// rejects the whole manifest, and callers then treat the copy as absent.
std::optional<Manifest> ReadManifest(const fs::path& copy) {
  std::string text;
  if (!ReadWholeFile(copy / kManifestName, text)) return std::nullopt;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kManifestMark) return std::nullopt;
  Manifest m;
  while (std::getline(lines, line)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, space);
    int value = 0;
    if (!ParseInt(line.substr(space + 1), value)) return std::nullopt;
    if (key == "generation") {
      m.generation = value;
    } else if (key == "stand_type") {
      m.stand_type = value;
    } else if (key == "board" && (value == 1 || value == 2)) {
      m.boards[static_cast<std::size_t>(value - 1)] = true;
    } else {
      return std::nullopt;
    }
  }
  if (m.generation <= 0) return std::nullopt;
  return m;
}

// Removes the generation folders other than `keep` (0: all of them).
void RemoveGenerationsBut(const fs::path& copy, int keep) {
  // Collected first and deleted afterwards, so the folder does not change under the iterator.
  std::vector<fs::path> doomed;
  std::error_code ec;
  for (auto it = fs::directory_iterator(copy, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    int generation = 0;
    if (name.size() > 1 && name[0] == 'g' && ParseInt(name.substr(1), generation) && generation != keep)
      doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) fs::remove_all(p, ec);
}

// A folder that is a folder and not a link to one.
bool IsRealFolder(const fs::path& p) {
  // lstat does not follow links, so a link to a folder is refused; stat would accept it.
  struct stat st;
  return lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string RandomName() {
  std::random_device random;
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(random()));
  return kCopyPrefix + std::string(name);
}

}  // namespace

// Parameters are compared through the bytes that would go into record.idd, so equal here means the
// same record on disk.
bool operator==(const RecoveredWork& a, const RecoveredWork& b) {
  return StandParamsBytes(a.params) == StandParamsBytes(b.params) && a.work_file_path == b.work_file_path &&
         a.boards == b.boards;
}

// --- the program's own copy -------------------------------------------------------------

RecoveryCopy::RecoveryCopy(fs::path recovery_folder) : recovery_folder_(std::move(recovery_folder)) {}

// The lock file is unlinked while the lock is still held, and closing the descriptor comes last.
// An empty folder_ means MakeFolder never succeeded, so there is no descriptor to close.
RecoveryCopy::~RecoveryCopy() {
  if (folder_.empty()) return;
  Remove();
  std::error_code ec;
  fs::remove_all(folder_, ec);
  unlink(LockPathOf(folder_).c_str());
  close(lock_fd_);
}

bool RecoveryCopy::MakeFolder() {
  // An existing folder is fine, but the name may also belong to a file or a link, hence the check
  // that follows. Only the last path level is created.
  if (mkdir(recovery_folder_.c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (!IsRealFolder(recovery_folder_)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path copy = recovery_folder_ / RandomName();
    // The lock first, the folder second: a folder without a held lock is never a live copy.
    const fs::path lock = LockPathOf(copy);
    // O_EXCL makes creation fail if the name is taken, and the loop then tries another random
    // name.
    int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || mkdir(copy.c_str(), 0700) != 0) {
      unlink(lock.c_str());
      close(fd);
      continue;
    }
    folder_ = copy;
    lock_fd_ = fd;
    return true;
  }
  return false;
}

bool RecoveryCopy::Write(const RecoveredWork& work) {
  if (written_ && *written_ == work) return true;
  if (folder_.empty() && !MakeFolder()) return false;
  // generation_ moves on only after success, so a retry uses the same number: with 4 in the
  // manifest, each attempt writes g5 until one succeeds.
  const int generation = generation_ + 1;
  const fs::path g = GenerationFolder(folder_, generation);
  std::error_code ec;
  fs::remove_all(g, ec);  // what an earlier write that failed may have left
  if (mkdir(g.c_str(), 0700) != 0) return false;
  bool ok = WriteFileAtomically(g / "record.idd", StandParamsBytes(work.params)) &&
            WriteFileAtomically(g / "work_path", work.work_file_path.native());
  for (int n = 0; ok && n < 2; ++n) {
    const std::vector<uint8_t>& bytes = work.boards[static_cast<std::size_t>(n)];
    if (!bytes.empty())
      ok = WriteFileAtomically(g / BoardFileName(n),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // The manifest has not been touched yet and still names the previous generation, so only the new
  // folder goes.
  if (!ok) {
    fs::remove_all(g, ec);
    return false;
  }
  if (!WriteFileAtomically(folder_ / kManifestName, ManifestText(generation, work))) {
    // The manifest may still have been replaced (only the folder's flush failed): keep
    // whichever generation it names now.
    std::optional<Manifest> m = ReadManifest(folder_);
    // With no readable manifest this becomes 0, which removes every generation. Clearing written_
    // keeps the next Write of the same work from being skipped as already stored.
    generation_ = m ? m->generation : 0;
    RemoveGenerationsBut(folder_, generation_);
    written_.reset();
    return false;
  }
  // Older generations go only now, when the manifest no longer refers to them.
  RemoveGenerationsBut(folder_, generation);
  generation_ = generation;
  written_ = work;
  return true;
}

// Forgetting written_ matters: the same work may become unsaved again and must then be written
// anew, starting from g1.
void RecoveryCopy::Remove() {
  written_.reset();
  generation_ = 0;
  if (folder_.empty()) return;
  std::error_code ec;
  // The manifest first: from then on there is no copy, whatever is left of it.
  fs::remove(folder_ / kManifestName, ec);
  RemoveGenerationsBut(folder_, 0);
}

// --- copies of programs that are gone ---------------------------------------------------

OrphanCopy::OrphanCopy(OrphanCopy&& other) noexcept
    : folder_(std::move(other.folder_)), lock_fd_(std::exchange(other.lock_fd_, -1)) {}

OrphanCopy& OrphanCopy::operator=(OrphanCopy&& other) noexcept {
  if (this != &other) {
    // Closing the descriptor releases the lock on the copy held so far; its files stay on disk.
    if (lock_fd_ >= 0) close(lock_fd_);
    folder_ = std::move(other.folder_);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
  }
  return *this;
}

OrphanCopy::~OrphanCopy() {
  if (lock_fd_ >= 0) close(lock_fd_);
}

// Builds the result in a local and assigns `out` only at the end, so a failed read leaves the
// caller's value untouched.
bool OrphanCopy::Read(RecoveredWork& out) const {
  std::optional<Manifest> m = ReadManifest(folder_);
  if (!m) return false;
  const fs::path g = GenerationFolder(folder_, m->generation);
  RecoveredWork w;
  std::string bytes;
  if (!ReadWholeFile(g / "record.idd", bytes) || !StandParamsFromBytes(bytes, w.params)) return false;
  // The type is stored in both manifest and record; a mismatch means they do not belong together.
  if (w.params.stand_type != m->stand_type) return false;
  if (!ReadWholeFile(g / "work_path", bytes)) return false;
  w.work_file_path = bytes;
  for (int n = 0; n < 2; ++n) {
    if (!m->boards[static_cast<std::size_t>(n)]) continue;
    if (!ReadWholeFile(g / BoardFileName(n), bytes)) return false;
    std::vector<uint8_t> picture(bytes.begin(), bytes.end());
    // Decoded only as a test that the picture is readable; the file's bytes are what is returned.
    DecodedPicture decoded;
    if (!DecodeBmp(picture, decoded)) return false;
    w.boards[static_cast<std::size_t>(n)] = std::move(picture);
  }
  out = std::move(w);
  return true;
}

// The lock is held until folder and lock file are gone. Clearing folder_ makes a second call do
// nothing.
void OrphanCopy::Delete() {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(folder_, ec);
  unlink(LockPathOf(folder_).c_str());
  if (lock_fd_ >= 0) close(lock_fd_);
  lock_fd_ = -1;
  folder_.clear();
}

std::vector<OrphanCopy> FindOrphanCopies(const fs::path& recovery_folder) {
  std::vector<fs::path> copies;
  std::error_code ec;
  for (auto it = fs::directory_iterator(recovery_folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kCopyPrefix, 0) == 0 && IsRealFolder(it->path())) copies.push_back(it->path());
  }
  std::vector<std::pair<fs::file_time_type, OrphanCopy>> found;
  for (const fs::path& copy : copies) {
    // O_CREAT lets a copy whose lock file has vanished still be claimed.
    int fd = open(LockPathOf(copy).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) continue;
    // LOCK_NB returns at once instead of waiting for the owner to end. An flock belongs to the
    // open file, so this program's own live copy is skipped too.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its program still runs
      close(fd);
      continue;
    }
    // From here the object owns the descriptor, and leaving the loop body early closes it.
    OrphanCopy orphan(copy, fd);
    if (!ReadManifest(copy)) {
      orphan.Delete();
      continue;
    }
    // If the time cannot be read, the call returns the smallest time value, which sorts that copy
    // last.
    const fs::file_time_type written = fs::last_write_time(copy / kManifestName, ec);
    found.emplace_back(written, std::move(orphan));
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<OrphanCopy> out;
  for (auto& [time, orphan] : found) out.push_back(std::move(orphan));
  return out;
}
