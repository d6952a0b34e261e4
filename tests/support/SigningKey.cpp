/*
 * Makes a key pair and signs with it through the openssl tool. The constructor writes the private
 * key into the object's temporary folder, where publicKey() and sign() read it, and it goes when
 * the object does.
 */
#include "SigningKey.h"

#include "Fixture.h"

#include <QProcess>

QByteArray openssl(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("/usr/bin/openssl"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        qFatal("openssl %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
               tool.readAllStandardError().constData());
    return tool.readAllStandardOutput();
}

SigningKey::SigningKey() { openssl({"genpkey", "-algorithm", "ed25519", "-out", dir_.filePath("key.pem")}); }

QByteArray SigningKey::publicKey() const
{
    // The DER public key ends with the raw key.
    return openssl({"pkey", "-in", dir_.filePath("key.pem"), "-pubout", "-outform", "DER"}).right(32).toBase64();
}

QByteArray SigningKey::sign(const QByteArray &bytes) const
{
    const QString message = dir_.filePath("message");
    Fixture::writeFile(message, bytes);
    // -rawin passes the message itself and not a digest, since Ed25519 does its own hashing.
    return openssl({"pkeyutl", "-sign", "-rawin", "-inkey", dir_.filePath("key.pem"), "-in", message}).toBase64();
}
