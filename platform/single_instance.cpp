/*
 * Passes a later start's command line to the running copy over a local socket. HandOver writes one
 * encoded message and disconnects. On the listening side Accept gathers each connection's bytes,
 * and the disconnect marks the end of the message, which Decode then unpacks for the receiver.
 * Call HandOver before Listen, because Listen takes the name over.
 */
#include "platform/single_instance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace {

constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 2000;

QByteArray Encode(const std::vector<std::string>& arguments) {
  // The count goes first, then each argument behind its own length, so spaces and empty arguments
  // survive: {"a.apt"} takes 4 + 4 + 5 = 13 bytes.
  QByteArray data;
  QDataStream stream(&data, QIODevice::WriteOnly);
  stream << static_cast<quint32>(arguments.size());
  for (const std::string& argument : arguments) stream << QByteArray::fromStdString(argument);
  return data;
}

// The arguments of a complete message; false while more bytes are due.
bool Decode(const QByteArray& data, std::vector<std::string>& arguments) {
  QDataStream stream(data);
  quint32 count = 0;
  stream >> count;
  arguments.clear();
  // The status test stops at the first short read, so a count larger than the data does not keep
  // the loop running.
  for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
    QByteArray argument;
    stream >> argument;
    if (stream.status() == QDataStream::Ok) arguments.push_back(argument.toStdString());
  }
  return stream.status() == QDataStream::Ok;
}

}  // namespace

struct SingleInstance::Impl {
  QString name;
  std::unique_ptr<QLocalServer> server;
  Receiver receiver;

  void Accept() {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QPointer<QLocalSocket> held(socket);
      // Both handlers share the buffer, since a message may arrive in several pieces.
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [held, buffer] { *buffer += held->readAll(); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, held, buffer] {
        *buffer += held->readAll();
        std::vector<std::string> arguments;
        if (Decode(*buffer, arguments) && receiver) receiver(arguments);
        // Deletion is deferred because this handler runs inside the socket's own signal.
        held->deleteLater();
      });
    }
  }
};

SingleInstance::SingleInstance(std::string name) : impl_(std::make_unique<Impl>()) {
  impl_->name = QString::fromStdString(name);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const std::vector<std::string>& arguments) {
  QLocalSocket socket;
  socket.connectToServer(impl_->name);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(Encode(arguments));
  socket.flush();
  socket.waitForBytesWritten(kWriteTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kWriteTimeoutMs);
  return true;
}

bool SingleInstance::Listen(Receiver receiver) {
  impl_->receiver = std::move(receiver);
  impl_->server = std::make_unique<QLocalServer>();
  // Must be set before listen, which applies it: only the same user may connect.
  impl_->server->setSocketOptions(QLocalServer::UserAccessOption);
  // A name left behind by a copy that did not end cleanly.
  QLocalServer::removeServer(impl_->name);
  if (!impl_->server->listen(impl_->name)) return false;
  QObject::connect(impl_->server.get(), &QLocalServer::newConnection, impl_->server.get(), [this] { impl_->Accept(); });
  return true;
}
