/*
 * Reads a work file's bytes into the stand record and, when that fails, sorts the failure into a
 * reason that can be shown to the pupil. ReadWorkRecord checks in order: opening, kind of file,
 * length, then content; the first check that fails sets the problem and ends the read.
 * WorkFileProblemLine later turns that result into text, using the size kept in it for a wrong
 * length.
 */
#include "files/work_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "model/stand_record.h"
#include "model/string_table.h"

namespace fs = std::filesystem;

namespace {

WorkFileProblem ProblemOfErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return WorkFileProblem::missing;
    case EACCES:
    case EPERM:
      return WorkFileProblem::no_permission;
    case EISDIR:
      return WorkFileProblem::not_a_file;
    default:
      return WorkFileProblem::read_error;
  }
}

// Text: no NUL and no control bytes other than tab, line ends and form feed. Bytes of 0x80
// and above pass, so Japanese text in any encoding counts.
bool LooksLikeText(std::string_view bytes) {
  // An empty file is no text, so it is reported as a wrong size of 0 bytes.
  if (bytes.empty()) return false;
  for (unsigned char c : bytes)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  return true;
}


}  // namespace

WorkFileRead ReadWorkRecord(const fs::path& path, StandParams& out) {
  WorkFileRead r;
  // O_NONBLOCK keeps the open from waiting forever on a named pipe without a writer; the check for
  // a regular file then turns it away.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    r.problem = ProblemOfErrno(errno);
    return r;
  }
  struct stat st;
  // A folder can be opened for reading, so it is caught here and not by the open. Asking the
  // descriptor, not the path, examines the very file that will be read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    r.problem = WorkFileProblem::not_a_file;
    return r;
  }
  r.size = static_cast<std::uintmax_t>(st.st_size);
  // One byte more than the record, so a longer file shows as one.
  std::string bytes(kStandParamsSize + 1, '\0');
  std::size_t got = 0;
  // A read may return fewer bytes than asked, so it repeats until the end of the file or 345
  // bytes; a 2000-byte file stops at 345 and fails the length check.
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may change errno.
      const int e = errno;
      close(fd);
      r.problem = e == EISDIR ? WorkFileProblem::not_a_file : WorkFileProblem::read_error;
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  if (bytes.size() != kStandParamsSize) {
    // Text is judged from the bytes read, at most the first 345.
    r.problem = LooksLikeText(bytes) ? WorkFileProblem::text_file : WorkFileProblem::wrong_size;
    return r;
  }
  if (!StandParamsFromBytes(bytes, out)) {
    r.problem = LooksLikeText(bytes) ? WorkFileProblem::text_file : WorkFileProblem::not_a_work;
    return r;
  }
  return r;
}

std::string WorkFileProblemLine(const fs::path& path, const WorkFileRead& read) {
  std::string reason;
  switch (read.problem) {
    case WorkFileProblem::none:
      return {};
    case WorkFileProblem::missing:
      reason = ResourceString("file.reason.missing");
      break;
    case WorkFileProblem::no_permission:
      reason = ResourceString("file.reason.no_permission");
      break;
    case WorkFileProblem::not_a_file:
      reason = ResourceString("file.reason.not_a_file");
      break;
    case WorkFileProblem::wrong_size:
      reason = FillText(ResourceString("file.reason.wrong_size"), {std::to_string(read.size)});
      break;
    case WorkFileProblem::text_file:
      reason = ResourceString("file.reason.text_file");
      break;
    case WorkFileProblem::not_a_work:
      reason = ResourceString("file.reason.not_a_work");
      break;
    case WorkFileProblem::read_error:
      reason = ResourceString("file.reason.read_error");
      break;
  }
  return FillText(ResourceString("file.reason.line"), {path.string(), reason});
}
