// pelfin-cli show WORK.idd: every field of the record by its name, as JSON.
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "model/cp932.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace {

// Taking the array by reference lets the compiler deduce its length, so the list cannot run past
// the field. A plain pointer would not compile here.
template <typename T, std::size_t N>
nlohmann::json Array(const T (&a)[N]) {
  nlohmann::json j = nlohmann::json::array();
  for (const T& v : a) j.push_back(v);
  return j;
}

// The conversion to UTF-8 is needed for the output as well: the JSON library's dump throws on
// strings that are not valid UTF-8.
std::string Text(const char* field, std::size_t size) { return Cp932ToUtf8(FieldText(field, size)); }

// An ordered object keeps the keys in the order they are added, so the output follows the lines
// below. A field added to StandParams shows up only once it gets a line here too.
nlohmann::ordered_json RecordJson(const StandParams& p) {
  nlohmann::ordered_json j;
// The key is made from the member's own name, so the two cannot drift apart, but renaming a member
// also renames its key in the output.
#define FIELD(name) j[#name] = p.name
#define ARRAY(name) j[#name] = Array(p.name)
// Here sizeof gives the size of the whole field, which holds only while these members are arrays
// and not pointers.
#define TEXT(name) j[#name] = Text(p.name, sizeof p.name)
  FIELD(data_mark); FIELD(stand_type); FIELD(view_width); FIELD(view_height);
  FIELD(background_color); FIELD(front_board_shown); FIELD(back_board_shown); ARRAY(spare_flags);
  FIELD(board_size); FIELD(board_depth); FIELD(board_color); FIELD(board_edge_size);
  FIELD(base_size); FIELD(base_depth); FIELD(base_chamfer); FIELD(base_corner_kind);
  FIELD(base_grain); FIELD(base_color); FIELD(base_pos_y); FIELD(base_corner);
  FIELD(pillar_size); FIELD(pillar_height); FIELD(pillar_corner_kind); FIELD(pillar_grain);
  FIELD(pillar_corner); FIELD(pillar_color); FIELD(round_pillar_size); FIELD(design_count);
  ARRAY(board_pos_x); ARRAY(board_pos_y); ARRAY(board_pos_z); ARRAY(board_colors);
  // This field has two rows, so each is converted by itself. The braces make an array of two
  // arrays, since the library builds an object only from pairs that start with a string.
  j["screw_x"] = {Array(p.screw_x[0]), Array(p.screw_x[1])};
  ARRAY(board_grain); ARRAY(board_flags);
  FIELD(led_size); FIELD(led_height); FIELD(led_color); FIELD(shade_display);
  FIELD(shade_size); FIELD(shade_height); FIELD(shade_color); FIELD(shade_offset);
  FIELD(shade_pos_y); FIELD(shade_board_size); FIELD(shade_board_height);
  FIELD(shade_board_color); FIELD(shade_board_pos_y); FIELD(switch_size); FIELD(switch_width);
  FIELD(switch_length); FIELD(switch_color); ARRAY(switch_height); ARRAY(switch_pos_x);
  ARRAY(switch_pos_z);
  TEXT(school_name); TEXT(work_title); TEXT(pupil_name); TEXT(school_year); TEXT(class_name);
  TEXT(pupil_number);
  FIELD(submit_year); FIELD(submit_month); FIELD(submit_day);
#undef FIELD
#undef ARRAY
#undef TEXT
  return j;
}

// The command has no options, so the arguments are used as given, without the copy that the option
// helpers would need.
int RunShow(const std::vector<std::string>& args, const char*) {
  if (args.size() != 1) return CliFail("usage: show WORK.idd");
  StandParams p;
  // The record starts zeroed, so nothing printed can come from uninitialised memory.
  std::memset(&p, 0, sizeof p);
  if (!ReadStandParamsFile(args[0], p)) return CliFail(MessageText(msg::kCannotReadFile));
  std::cout << RecordJson(p).dump(2) << "\n";
  return 0;
}

// The initialiser puts the command into the shared registry at start-up.
const bool registered = RegisterCliCommand({"show", "show WORK.idd", RunShow});

}  // namespace
