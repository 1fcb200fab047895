#pragma once
// What reading, saving and renewing a work sets off in the editor, the preview, the part
// settings, the toolbars and the settings store.

#include "files/work_document.h"

class PelfinApp;
class QSettings;

class AppWorkHooks : public WorkHooks {
 public:
  // `recent_store` keeps the recent-file list (may be null).
  AppWorkHooks(PelfinApp& app, QSettings* recent_store) : app_(app), recent_store_(recent_store) {}
  void LoadBoards(WorkDocument& doc) override;
  void NewBoards(WorkDocument& doc) override;
  void RebuildStand(WorkDocument& doc) override;
  bool SavePreviewImage(const std::filesystem::path& path, int bits) override;
  void RecentFilesChanged(const RecentFileList& list) override;

 private:
  PelfinApp& app_;
  QSettings* recent_store_;
};
