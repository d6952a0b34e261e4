#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// A throwaway Ed25519 key, made and used by the openssl tool, so that what
// the update feed checks was signed by something other than the checker.
class SigningKey {
public:
    SigningKey();

    // Base64 of the 32 raw bytes, as the build setting holds it.
    QByteArray publicKey() const;
    // Base64 of the detached signature of `bytes`.
    QByteArray sign(const QByteArray &bytes) const;

private:
    QTemporaryDir dir_;
};

// Runs /usr/bin/openssl with `arguments`; its output. A failure ends the test
// process: nothing after it could mean anything.
QByteArray openssl(const QStringList &arguments);
