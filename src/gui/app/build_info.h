// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace lettora::gui {

// How this program was built: "GCC 12.2.0", "RelWithDebInfo", "2026-12-20".
struct BuildInfo {
  QString compiler;
  QString buildType;
  QString date;
};
BuildInfo buildInfo();

struct LibraryVersion {
  QString name;
  QString version;
};

// The libraries the running program uses, each with its version as the library itself reports
// it where it can; otherwise the version built against. A library that the build linked but
// the process has not loaded is left out.
QList<LibraryVersion> libraryVersions();

}  // namespace lettora::gui
