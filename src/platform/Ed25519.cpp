/*
 * Checks one Ed25519 signature in a single call through libcrypto's EVP interface; a malformed
 * key, a failed allocation and a mismatch all come back as false.
 */
#include "platform/Ed25519.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace Ed25519 {

bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    const auto bytes = [](const QByteArray &array) {
        return reinterpret_cast<const unsigned char *>(array.constData());
    };
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), size_t(publicKey.size())),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The order matters: key and context are null when their creation failed, so both are ruled
    // out before Init uses them. Init gets no digest, as Ed25519 hashes the message itself. Verify
    // may also return negative values, hence == 1.
    const bool valid = key && context && signature.size() == 64
                       && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
                       && EVP_DigestVerify(context.get(), bytes(signature), size_t(signature.size()), bytes(message),
                                           size_t(message.size()))
                              == 1;
    // A refusal leaves its reasons on the thread's error queue, where Qt's TLS would read them later.
    ERR_clear_error();
    return valid;
}

} // namespace Ed25519
