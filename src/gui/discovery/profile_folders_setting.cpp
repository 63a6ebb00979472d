// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/profile_folders_setting.h"

#include <QString>
#include <QStringList>

#include <exception>

#include "layout/layout_manager_storage.h"

namespace lettora::gui {

std::vector<std::filesystem::path> windowsProfileFolders(LayoutManagerStorage& storage) {
  QString setting;
  try {
    setting = storage.readString(QString(), "WindowsProfiles", QString());
  } catch (const std::exception&) {
    // A value of another type: as if none were set; the discovery still looks in Wine.
    return {};
  }
  std::vector<std::filesystem::path> folders;
  for (const QString& folder : setting.split(';', Qt::SkipEmptyParts)) {
    if (const QString trimmed = folder.trimmed(); !trimmed.isEmpty())
      folders.emplace_back(trimmed.toStdString());
  }
  return folders;
}

}  // namespace lettora::gui
