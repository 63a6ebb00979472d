// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/attachment_files.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>

namespace lettora::gui {

// Decides which type an attachment counts as, whether that type can execute, and which icon stands
// for it. The file name's extension and the stated media type are both looked up in Qt's MIME
// database, and the name's type is checked against the runnable list before the stated one is
// accepted. `run.sh` stated as `image/png` therefore stays a shell script, while a name without a
// known extension takes `image/png`.
QMimeType attachmentMimeType(const QString& name, const QString& mediaType) {
  const QMimeDatabase database;
  const QMimeType byName = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  const QMimeType stated = database.mimeTypeForName(mediaType.toLower());
  // A file is opened by its name: a type that the name says can run code wins over the
  // harmless type a message may state for it.
  if (!stated.isValid() || stated.isDefault() || mayRunCode(byName)) return byName;
  return stated;
}

bool mayRunCode(const QMimeType& type) {
  static const char* const kRunnable[] = {
      "application/x-executable",   "application/x-sharedlib",
      "application/x-shellscript",  "application/x-desktop",
      "application/x-java-archive", "application/x-ms-dos-executable",
      "application/x-msdownload",   "application/x-msi",
      "application/x-ms-shortcut",  "application/vnd.microsoft.portable-executable",
      "application/x-bat",          "application/x-perl",
      "text/x-python",              "text/x-python3",
      "application/x-ruby",         "application/javascript",
      "text/javascript",            "application/x-php",
      "application/x-csh",          "application/x-powershell",
      "application/x-appimage",
      "application/vnd.debian.binary-package", "application/x-rpm",
      "application/x-flatpak",      "application/x-snap",
  };
  for (const char* runnable : kRunnable) {
    // `inherits` also matches aliases and types derived from the listed one, so the list need not
    // name every variant.
    if (type.inherits(QString::fromLatin1(runnable))) return true;
  }
  return false;
}

QIcon attachmentIcon(const QMimeType& type) {
  const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  // The specific theme icon is tried first, then the generic one.
  return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

}  // namespace lettora::gui
