#pragma once
// Which toolbars a mode switch or the toolbar command shows and hides.

#include <utility>
#include <vector>

#include "app/shell/command_ids.h"

using ToolbarChanges = std::vector<std::pair<ToolbarId, bool>>;  // toolbar, shown

// Only a real change of mode touches the toolbars.
ToolbarChanges ToolbarChangesForMode(int old_mode, int new_mode, int stand_type, bool toolbar_visible);
// After ToolbarVisible was toggled: the mode's main toolbar follows it, the other main one
// is hidden; the left toolbars stay as they are.
ToolbarChanges ToolbarChangesForToggle(int work_mode, bool toolbar_visible);
// In 3D preview mode after a whole work was read or made: the parts toolbar of its stand
// type is shown and the other one hidden, so a work of another type gets its own buttons.
ToolbarChanges PartsToolbarsForType(int stand_type);
