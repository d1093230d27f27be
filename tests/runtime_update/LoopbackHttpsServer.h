// A small https server on 127.0.0.1 for the update tests, run on the test's
// own event loop. Each address serves a prepared reply: a body with or
// without its size, or only the start of a body, after which the connection
// is held open until the client gives up.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include "tests/runtime_update/TestCrypto.h"

class QSslSocket;

class LoopbackHttpsServer : public QTcpServer {
    Q_OBJECT

public:
    struct Reply {
        QByteArray body;
        // Send a Content-Length header.
        bool withSize = true;
        // Send only this many bytes of the body, then hold the connection.
        qint64 holdAfter = -1;
    };

    explicit LoopbackHttpsServer(const updatetest::LoopbackCertificates& certificates);

    // Listens on 127.0.0.1 on a free port.
    bool start();
    // https://127.0.0.1:PORT followed by `path`.
    QUrl url(const QString& path) const;

    void serve(const QString& path, const Reply& reply);
    // Every request's path, oldest first.
    const QStringList& requestedPaths() const { return requested_; }
    // Connections that are held open now.
    int heldConnections() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readRequest(QSslSocket* socket);
    void answer(QSslSocket* socket, const QString& path);

    QSslCertificate certificate_;
    QSslKey key_;
    QHash<QString, Reply> replies_;
    QHash<QSslSocket*, QByteArray> pending_;
    QList<QPointer<QSslSocket>> held_;
    QStringList requested_;
};
