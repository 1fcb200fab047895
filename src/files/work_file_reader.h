#pragma once
// Reading a work file's record with the reason it could not be read, for the second line of
// the message that names the file.

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/stand_params.h"

enum class WorkFileProblem {
  none,
  missing,        // no such file (or a folder on its way is missing)
  no_permission,  // the file or its folder may not be read
  not_a_file,     // a folder or a device
  wrong_size,     // not the record's 344 bytes
  text_file,      // a text, not a work file
  not_a_work,     // 344 bytes that are no sound record
  read_error,     // the system failed while reading
};

struct WorkFileRead {
  WorkFileProblem problem = WorkFileProblem::none;
  std::uintmax_t size = 0;  // the file's size, when it has one
};

// Reads the record of the work file `path` into `out` (repaired as RepairStandParams does);
// `out` is untouched unless the result's problem is none.
WorkFileRead ReadWorkRecord(const std::filesystem::path& path, StandParams& out);

// The second line of the message: the file's full path and why it could not be read, from
// the string table ("<path>: 344 バイトではありません"). Empty for WorkFileProblem::none.
std::string WorkFileProblemLine(const std::filesystem::path& path, const WorkFileRead& read);
