#pragma once
// The two commands that act on whole designs: switching the edited board (with the
// question of saving it, or of adding a back design) and deleting the shown design so that
// both boards share one.

#include "editor/board_pictures.h"
#include "editor/editor_state.h"
#include "files/work_paths.h"
#include "model/stand_params.h"

class Host;

// "%sﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝが更新されます" for the board about to be saved.
std::string BoardUpdateQuestion(int board);

// Command 32793 after FinishPending: saves the edited board and shows the other one. On the
// front board of a stand with one design it asks msg::kAskAddBackDesign first and, on Yes, gives
// the back board a copy of the front design (design_count becomes 2). False when nothing changed.
bool SwitchBoard(BoardState& boards, StandParams& params, WorkFileState& work, int& selected_part,
                 Host& host);

// Command 32796 after FinishPending: asks msg::kAskDeleteDesign; on Yes the other board's design
// replaces the shown one, on disk and in memory, design_count drops by one and the front board
// (the one design left) is shown. False when nothing changed (No, or a file that could not be
// copied or deleted).
bool DeleteDesign(BoardState& boards, StandParams& params, WorkFileState& work, int& selected_part,
                  Host& host);
