#pragma once

#include <QByteArray>
#include <QHash>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A real HTTPS server on 127.0.0.1 with a throwaway self-signed certificate,
// serving files from memory, one GET per connection. Trusting its
// certificate is the client's choice: see certificate().
class UpdateServer {
public:
    UpdateServer();

    // Serves `bytes` at `path` ("/feed.json"); paths never served answer 404.
    void serve(const QString &path, const QByteArray &bytes);
    // From now on, accept connections and requests but never answer.
    void fallSilent() { silent_ = true; }

    // Requests received, answered or not.
    int requests() const { return requests_; }

    QUrl url(const QString &path) const;
    // This server's certificate, PEM, for a client to trust.
    QByteArray certificate() const;

private:
    void answer(QSslSocket *socket);

    QTemporaryDir dir_;
    QSslServer server_;
    QHash<QString, QByteArray> files_;
    bool silent_ = false;
    int requests_ = 0;
};

// An https address on 127.0.0.1 where nothing listens.
QUrl closedPortUrl(const QString &path);
