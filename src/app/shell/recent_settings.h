#pragma once
// The recent-file list in the per-user settings store.

#include <QSettings>

#include "files/work_document.h"

inline constexpr const char* kSettingsOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Pelfin";
inline constexpr const char* kRecentFileGroup = "Recent File List";

// "File1"-"File4" of the group; missing values are empty entries.
RecentFileList LoadRecentFiles(QSettings& settings);
void StoreRecentFiles(QSettings& settings, const RecentFileList& list);
// Applies `change` to the list as it is stored now (read again first: another running copy
// may have changed it), stores the result and returns it, so copies never drop each
// other's entries.
RecentFileList StoreRecentChange(QSettings& settings, const RecentChange& change);
