#pragma once

#include <QByteArray>

// Ed25519 signatures, through OpenSSL's libcrypto (already loaded for TLS).
namespace Ed25519 {

// True only when `signature` (64 bytes) is `publicKey`'s (32 raw bytes)
// signature of `message`; keys or signatures of the wrong size are false.
bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

} // namespace Ed25519
