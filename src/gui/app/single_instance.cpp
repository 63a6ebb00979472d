// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <string>
#include <vector>

#include "platform/ipc_message.h"
#include "text/encoding.h"

namespace lettora::gui {
namespace {

// Marks this program's instance; with the user's id it names the socket.
constexpr char kInstanceIdentifier[] = "{5C3E81B2-7D40-4A96-B1E8-2F07C9D4A613}";
// The 8-bit texts of old senders are in the code page Outlook Express files use by default.
constexpr int kAnsiCodePage = 1252;

// A block travels behind its length (4 bytes, little-endian); length 0: nothing to hand over.
constexpr int kLengthSize = 4;
// A longer block is no hand-over of parameters: the connection is dropped unread.
constexpr quint32 kLongestBlock = 16 * 1024 * 1024;

constexpr int kConnectTimeoutMs = 2000;
constexpr int kLockTimeoutMs = 5000;
// The running instance answers by closing the connection once it has opened the paths.
constexpr int kHandOverTimeoutMs = 30000;

QByteArray framed(const Bytes& block) {
  QByteArray frame(kLengthSize, '\0');
  qToLittleEndian(static_cast<quint32>(block.size()), frame.data());
  frame.append(block.data(), static_cast<qsizetype>(block.size()));
  return frame;
}

// Writes a frame and returns once the receiver has dealt with it and closed the connection, or
// the wait has timed out.
void deliver(QLocalSocket& socket, const QByteArray& frame) {
  socket.write(frame);
  socket.waitForBytesWritten(kHandOverTimeoutMs);
  if (socket.state() != QLocalSocket::UnconnectedState &&
      !socket.waitForDisconnected(kHandOverTimeoutMs)) {
    qWarning("The running instance has not confirmed the hand-over; this start ends anyway.");
  }
}

// Builds the block with this process's id as UID and delivers it.
void sendIpcMessage(QLocalSocket& socket, platform::IpcType type, qint64 intData,
                    const std::string& text) {
  const platform::IpcMessage message{QCoreApplication::applicationPid(), type, intData, text};
  deliver(socket, framed(platform::encodeIpcMessage(message)));
}

// The running instance resolves nothing against its own working folder: a relative path is
// made absolute here, where it was typed.
std::string paramsText(const QStringList& params) {
  std::vector<std::string> absolute;
  for (const QString& param : params) {
    if (!param.isEmpty()) absolute.push_back(QFileInfo(param).absoluteFilePath().toStdString());
  }
  return platform::ipcParamsText(absolute);
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
}

QString SingleInstance::serverPath() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/lettora-" +
         kInstanceIdentifier + "-" + QString::number(::getuid());
}

bool SingleInstance::checkSingleInstance(const QStringList& params) {
  // Two starts at the same moment must not both find no instance and take the socket from
  // each other. A lock that cannot be had in time does not stop this start.
  QLockFile lock(serverPath() + ".lock");
  lock.tryLock(kLockTimeoutMs);
  QLocalSocket socket;
  socket.connectToServer(serverPath());
  if (!socket.waitForConnected(kConnectTimeoutMs)) {
    listen();
    return false;
  }
  lock.unlock();
  if (params.isEmpty()) {
    // Being connected to is the request to come to the front; nothing is handed over.
    deliver(socket, framed({}));
  } else {
    sendIpcMessage(socket, platform::IpcType::Params, 0, paramsText(params));
  }
  return true;
}

bool SingleInstance::listen() {
  // No instance answered: a socket file still there is a crashed instance's.
  QLocalServer::removeServer(serverPath());
  if (m_server.listen(serverPath())) return true;
  qWarning("Later starts cannot hand over to this one: %s", qPrintable(m_server.errorString()));
  return false;
}

void SingleInstance::serveConnection() {
  while (QLocalSocket* socket = m_server.nextPendingConnection()) {
    emit activationRequested();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readBlock(socket); });
    readBlock(socket);
  }
}

void SingleInstance::readBlock(QLocalSocket* socket) {
  if (socket->bytesAvailable() < kLengthSize) return;
  const quint32 length = qFromLittleEndian<quint32>(socket->peek(kLengthSize).constData());
  if (length > kLongestBlock) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kLengthSize + static_cast<qint64>(length)) return;
  socket->skip(kLengthSize);
  const QByteArray block = socket->read(length);
  // Opening the paths may show a box with its own event loop, in which the sender may give up
  // and the connection go.
  const QPointer<QLocalSocket> guard(socket);
  const std::optional<platform::IpcMessage> message =
      platform::readIpcMessage(BytesView(block.constData(), static_cast<std::size_t>(block.size())),
                               text::encodingForCodePage(kAnsiCodePage));
  if (message && message->typ == platform::IpcType::Params) {
    emit paramsHandedOver(QString::fromStdString(message->strData));
  }
  if (guard) guard->disconnectFromServer();
}

}  // namespace lettora::gui
