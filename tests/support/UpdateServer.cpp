/*
 * Runs a small HTTPS server inside the test process. The constructor has openssl write a key and a
 * self-signed certificate into a temporary folder, loads both and starts listening. Connections
 * are accepted and answered through signals, so the thread that owns the server must run its event
 * loop. Each complete request is looked up among the bytes given to serve(), answered, and its
 * connection closed.
 */
#include "UpdateServer.h"

#include "SigningKey.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

UpdateServer::UpdateServer()
{
    const QString key = dir_.filePath("key.pem"), certificate = dir_.filePath("certificate.pem");
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
             "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificate));
    QFile keyFile(key);
    if (!keyFile.open(QIODevice::ReadOnly))
        qFatal("no server key");
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
    server_.setSslConfiguration(configuration);
    // One signal can stand for several waiting connections, so the loop takes them until none is
    // left.
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
        while (auto *socket = qobject_cast<QSslSocket *>(server_.nextPendingConnection())) {
            QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] { answer(socket); });
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    if (!server_.listen(QHostAddress::LocalHost))
        qFatal("the update server cannot listen: %s", qPrintable(server_.errorString()));
}

void UpdateServer::serve(const QString &path, const QByteArray &bytes) { files_.insert(path, bytes); }

QUrl UpdateServer::url(const QString &path) const
{
    // listen() was given no port, so the system picked one; it is known once the constructor has
    // returned.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

QByteArray UpdateServer::certificate() const
{
    QFile file(dir_.filePath("certificate.pem"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no server certificate");
    return file.readAll();
}

void UpdateServer::answer(QSslSocket *socket)
{
    // The request is small; wait until its header is complete.
    if (!socket->peek(1 << 16).contains("\r\n\r\n"))
        return;
    // peek() leaves an incomplete header in the buffer, so a request that arrives in pieces is
    // counted once, when its blank line is there.
    ++requests_;
    const QList<QByteArray> requestLine = socket->readLine().trimmed().split(' ');
    socket->readAll();
    if (silent_)
        return;
    // Anything but a three-part GET line looks up a null path, which ends in 404 unless an empty
    // path was served.
    const QString path =
        requestLine.size() == 3 && requestLine[0] == "GET" ? QString::fromUtf8(requestLine[1]) : QString();
    const auto file = files_.constFind(path);
    const QByteArray body = file != files_.cend() ? *file : QByteArray("Not Found");
    socket->write(QByteArray(file != files_.cend() ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                  + "Content-Length: " + QByteArray::number(body.size())
                  + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

QUrl closedPortUrl(const QString &path)
{
    // The system picks a free port, which is given back at once. Nothing reserves it afterwards,
    // so use the address soon.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
}
