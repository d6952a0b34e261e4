#pragma once

#include "core/Phrase.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <optional>

// The signed update feed. Two files at an HTTPS address: the feed itself, a
// small JSON document naming the newest release,
//     {"version": "1.2.0", "notes": "What is new, in plain text.",
//      "download": "https://tolvane.app/download"}
// and beside it, at the same path with ".sig" appended, the detached Ed25519
// signature of the feed's exact bytes, base64-encoded. Nothing in the feed is
// read before its signature checks out against the build's public key.
namespace UpdateFeed {

struct Release {
    QVersionNumber version;
    QString notes;
    QUrl downloadPage; // always https
};

// Why a check has no answer, as a finished sentence for the user: logged in
// English, shown in the user's language.
struct Failure : std::exception {
    enum class Kind {
        Unreachable, // no connection, TLS refused, or the server answered with an error
        TimedOut, // no complete answer within the time allowed
        BadSignature, // the signature is missing, malformed or not made with the key
        Malformed, // signed, but not a feed this version can read
    };
    Failure(Kind kind, Phrase reason) : kind(kind), reason(std::move(reason)), utf8(this->reason.english()) {}
    const char *what() const noexcept override { return utf8.c_str(); }

    Kind kind;
    Phrase reason;

private:
    std::string utf8;
};

struct Source {
    QUrl address; // https
    QByteArray publicKey; // base64 of the 32 raw key bytes
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    QByteArray extraCertificates; // PEM, trusted beside the system's
};

// Fetches and checks the feed: its release when that is newer than this
// build's version, none when this build is up to date. Throws Failure.
QCoro::Task<std::optional<Release>> newerRelease(Source source);

} // namespace UpdateFeed
