#include "tests/runtime_update/LoopbackHttpsServer.h"

#include <QHostAddress>
#include <QSslSocket>

LoopbackHttpsServer::LoopbackHttpsServer(const updatetest::LoopbackCertificates& certificates)
    : certificate_(QByteArray::fromStdString(certificates.serverCertificate), QSsl::Pem),
      key_(QByteArray::fromStdString(certificates.serverKey), QSsl::Ec, QSsl::Pem)
{
}

bool LoopbackHttpsServer::start()
{
    // Port 0 lets the system pick a free port, which serverPort then reports for url.
    return listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackHttpsServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LoopbackHttpsServer::serve(const QString& path, const Reply& reply)
{
    // A later serve for the same path replaces the earlier reply.
    replies_.insert(path, reply);
}

int LoopbackHttpsServer::heldConnections() const
{
    int count = 0;
    // A QPointer turns null once its socket is deleted after disconnecting, so such entries are
    // skipped.
    for (const QPointer<QSslSocket>& socket : held_)
        if (socket != nullptr && socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    return count;
}

void LoopbackHttpsServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        pending_.remove(socket);
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

void LoopbackHttpsServer::readRequest(QSslSocket* socket)
{
    // operator[] makes an empty buffer on a socket's first data, so partial requests build up
    // across readyRead calls.
    QByteArray& request = pending_[socket];
    request.append(socket->readAll());
    if (!request.contains("\r\n\r\n"))
        return;
    // The request line is METHOD PATH VERSION: "GET /v.txt HTTP/1.1" gives "/v.txt", and a line of
    // one word gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    pending_.remove(socket);
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    requested_.append(path);
    answer(socket, path);
}

void LoopbackHttpsServer::answer(QSslSocket* socket, const QString& path)
{
    const auto found = replies_.constFind(path);
    if (found == replies_.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Reply& reply = *found;
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    if (reply.withSize)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    // With body "abcdef" and holdAfter 3, only "abc" is written and the connection stays open
    // without closing.
    if (reply.holdAfter >= 0) {
        socket->write(reply.body.left(reply.holdAfter));
        held_.append(socket);
        return;
    }
    socket->write(reply.body);
    socket->disconnectFromHost();
}
