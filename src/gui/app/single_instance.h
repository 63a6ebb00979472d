// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalSocket;

namespace lettora::gui {

// One running program per user: the first start listens on a local socket in the user's runtime
// folder, which only that user may reach; a later start finds it there, asks it to come to the
// front, hands over its parameters and ends.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // True when another instance of this user is running: it has been asked to come to the front
  // and, when there are `params`, handed them (each made absolute against this process's
  // working folder first); the caller then ends. False: this is the first instance and serves
  // later starts from now on. A socket left behind by an instance that crashed is replaced.
  bool checkSingleInstance(const QStringList& params);

  // The socket's path: the instance identifier and the user's id, in the user's runtime folder.
  static QString serverPath();

 signals:
  // A later start wants the main window in front.
  void activationRequested();
  // A later start handed over its parameters, one a line.
  void paramsHandedOver(const QString& text);

 private:
  bool listen();
  void serveConnection();
  void readBlock(QLocalSocket* socket);

  QLocalServer m_server;
};

}  // namespace lettora::gui
