// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace lettora::gui {

// True when `firstLine` (a page's first line, such as "2.1.0") names a later version than
// `programVersion`, compared number by number; a line that names no version is not later.
bool isNewerVersion(const QString& firstLine, const QString& programVersion);

// The page the setting "UpdateURL" names; empty when it names no http, https or file address,
// and then there is nothing to check.
QUrl updatePage(const QString& setting);

// Learns from a page whether a newer version of the program is out: the page's first line is
// the latest version.
class UpdateCheck : public QObject {
  Q_OBJECT

 public:
  explicit UpdateCheck(QString programVersion, QObject* parent = nullptr);

  // Fetches `page` in the background; nothing is fetched before.
  void run(const QUrl& page);

 signals:
  void newVersionAvailable(const QUrl& page);
  // Every check ends with this, whether or not it found a newer version or could fetch the page.
  void finished();

 private:
  QString m_programVersion;
  QNetworkAccessManager* m_network = nullptr;
};

}  // namespace lettora::gui
