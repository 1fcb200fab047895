/*
 * Maps the recent-file list to numbered values in one settings group, with sync, load, change and
 * store run in that order for an update.
 */
#include "app/shell/recent_settings.h"

RecentFileList LoadRecentFiles(QSettings& settings) {
  RecentFileList list;
  settings.beginGroup(kRecentFileGroup);
  std::size_t n = 0;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    QString v = settings.value("File" + QString::number(i)).toString();
    // Gaps close up: with only File1 and File3 stored, they become entries 0 and 1.
    if (!v.isEmpty()) list.entries[n++] = v.toStdString();
  }
  settings.endGroup();
  return list;
}

void StoreRecentFiles(QSettings& settings, const RecentFileList& list) {
  settings.beginGroup(kRecentFileGroup);
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const auto& e = list.entries[static_cast<std::size_t>(i - 1)];
    QString key = "File" + QString::number(i);
    // Removing the key keeps an older path from coming back when the list has shrunk.
    if (e.empty())
      settings.remove(key);
    else
      settings.setValue(key, QString::fromStdString(e.string()));
  }
  settings.endGroup();
  settings.sync();
}

RecentFileList StoreRecentChange(QSettings& settings, const RecentChange& change) {
  settings.sync();  // takes in what other copies wrote since this one last looked
  RecentFileList list = LoadRecentFiles(settings);
  ApplyRecentChange(list, change);
  StoreRecentFiles(settings, list);
  return list;
}
