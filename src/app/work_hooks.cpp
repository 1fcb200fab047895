/*
 * Passes a work document's events on to the application's editor, parts, preview and frame.
 * RebuildStand clears the selection and switches the parts toolbars in mode 1 only, but in every
 * mode reports the replaced work before asking for the rebuild.
 */
#include "app/work_hooks.h"

#include <QToolBar>

#include "app/pelfin_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/recent_settings.h"
#include "app/shell/toolbar_rules.h"

void AppWorkHooks::LoadBoards(WorkDocument& doc) {
  if (doc.params.stand_type == 1) app_.Editor().LoadBoards(doc);
}

void AppWorkHooks::NewBoards(WorkDocument& doc) { app_.Editor().NewBoards(doc); }

void AppWorkHooks::RebuildStand(WorkDocument& doc) {
  // Called when a whole work has been loaded or made: no part stays selected.
  if (app_.shell.work_mode == 1) {
    app_.shell.selected_part = -1;
    for (auto [bar, shown] : PartsToolbarsForType(doc.params.stand_type))
      app_.Frame()->Toolbar(bar)->setVisible(shown);
  }
  app_.Parts().WorkReplaced();
  app_.RebuildPart(-1);
}

bool AppWorkHooks::SavePreviewImage(const std::filesystem::path& path, int bits) {
  return app_.Preview().SavePicture(path, bits);
}

void AppWorkHooks::RecentFilesChanged(const RecentFileList& list) {
  // Storing and showing are independent: either is skipped when its store or frame is absent.
  if (recent_store_) StoreRecentFiles(*recent_store_, list);
  if (app_.Frame()) app_.Frame()->SetRecentFiles(list);
}
