// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/update_check.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVersionNumber>

namespace lettora::gui {
namespace {

// A version fits on a short line; the rest of the page is not read.
constexpr qint64 kLongestFirstLine = 256;
constexpr int kTransferTimeoutMs = 30000;

}  // namespace

bool isNewerVersion(const QString& firstLine, const QString& programVersion) {
  qsizetype suffix = 0;
  QString line = firstLine.trimmed();
  // A page saved by a Windows editor begins with a byte order mark.
  if (line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
  const QVersionNumber offered = QVersionNumber::fromString(line, &suffix);
  // "2.1.0 beta" is no release; "2.1" and "2.1.0" are the same one.
  if (offered.isNull() || suffix != line.size()) return false;
  return offered.normalized() > QVersionNumber::fromString(programVersion).normalized();
}

QUrl updatePage(const QString& setting) {
  const QUrl page(setting.trimmed(), QUrl::StrictMode);
  const QString scheme = page.scheme();
  const bool usable = page.isValid() && (scheme == "http" || scheme == "https" || scheme == "file");
  return usable ? page : QUrl();
}

UpdateCheck::UpdateCheck(QString programVersion, QObject* parent)
    : QObject(parent), m_programVersion(std::move(programVersion)) {}

void UpdateCheck::run(const QUrl& page) {
  if (!m_network) m_network = new QNetworkAccessManager(this);
  QNetworkRequest request(page);
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = m_network->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply, page] {
    reply->deleteLater();
    const bool fetched = reply->error() == QNetworkReply::NoError;
    if (fetched &&
        isNewerVersion(QString::fromUtf8(reply->readLine(kLongestFirstLine)), m_programVersion)) {
      emit newVersionAvailable(page);
    }
    emit finished();
  });
}

}  // namespace lettora::gui
