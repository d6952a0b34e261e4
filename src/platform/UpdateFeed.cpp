/*
 * Fetches a feed and its detached signature at the same time and answers with a release only when
 * it is newer than this build. A shared deadline and a size limit for each reply can abort the
 * transfer; they set flags that are read once both waits are over. The signature is then checked
 * over the raw bytes, and only after that are they parsed. What goes wrong in these steps is
 * thrown as a Failure whose kind tells the reason.
 */
#include "platform/UpdateFeed.h"

#include "core/BuildConfig.h"
#include "platform/Ed25519.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace UpdateFeed {
namespace {

using Kind = Failure::Kind;

// A feed is a version, a line of notes and an address; a signature is 88
// characters of base64.
constexpr qint64 feedLimit = 64 * 1024;
constexpr qint64 signatureLimit = 1024;

// Only the path grows, so a query keeps its place: /feed.json?a=1 becomes /feed.json.sig?a=1.
QUrl signatureAddress(QUrl feed)
{
    feed.setPath(feed.path() + QStringLiteral(".sig"));
    return feed;
}

// Expects a finished reply. With an HTTP status the server did answer, and its code and reason are
// quoted, as in “404 Not Found”; without one, Qt's own error text has to explain.
QByteArray body(QNetworkReply &reply)
{
    if (reply.error() == QNetworkReply::NoError)
        return reply.readAll();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        throw Failure(
            Kind::Unreachable,
            Phrase(QT_TRANSLATE_NOOP("Failure", "The update server answered “%1” for %2."),
                   {QStringLiteral("%1 %2")
                        .arg(status.toString(), reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                        .toStdString(),
                    reply.url().toDisplayString().toStdString()}));
    throw Failure(Kind::Unreachable, Phrase(QT_TRANSLATE_NOOP("Failure", "The update server can't be reached: %1."),
                                            {reply.errorString().toStdString()}));
}

Failure malformed(const char *reason) { return Failure(Kind::Malformed, Phrase(reason)); }

Release parse(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        throw malformed(QT_TRANSLATE_NOOP("Failure", "The update information can't be read: it is not a JSON object."));
    const QJsonObject feed = document.object();
    const QString version = feed.value(QLatin1String("version")).toString();
    // The version must fill the whole text: “1.2.0-beta” parses as 1.2.0 but ends at 5 of 10
    // characters, so it is refused. A missing key reads as empty text and fails here too, while
    // missing notes are let through as empty.
    qsizetype versionEnd = 0;
    Release release{QVersionNumber::fromString(version, &versionEnd), feed.value(QLatin1String("notes")).toString(),
                    QUrl(feed.value(QLatin1String("download")).toString(), QUrl::StrictMode)};
    if (release.version.isNull() || versionEnd != version.size())
        throw malformed(
            QT_TRANSLATE_NOOP("Failure", "The update information can't be read: it names no version number."));
    if (!release.downloadPage.isValid() || release.downloadPage.scheme() != QLatin1String("https")
        || release.downloadPage.host().isEmpty())
        throw malformed(QT_TRANSLATE_NOOP(
            "Failure", "The update information can't be read: its download page is not an https address."));
    return release;
}

} // namespace

QCoro::Task<std::optional<Release>> newerRelease(Source source)
{
    if (source.address.scheme() != QLatin1String("https"))
        throw Failure(Kind::Unreachable,
                      Phrase(QT_TRANSLATE_NOOP("Failure", "The update address is not an https address: %1."),
                             {source.address.toDisplayString().toStdString()}));

    // A copy of the default configuration: the extra certificates add to its authorities and
    // affect these two requests alone.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromData(source.extraCertificates, QSsl::Pem));
    // Must be declared before the replies, so that it is destroyed after them. It is their parent,
    // and going first it would delete what the unique_ptrs still own.
    QNetworkAccessManager network;
    const auto get = [&](const QUrl &url) {
        QNetworkRequest request(url);
        request.setSslConfiguration(tls);
        return std::unique_ptr<QNetworkReply>(network.get(request));
    };
    const std::unique_ptr<QNetworkReply> feed = get(source.address);
    const std::unique_ptr<QNetworkReply> signature = get(signatureAddress(source.address));
    // One deadline for the whole check: a server that accepts and then says
    // nothing, or trickles, would otherwise hold it forever.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The references stay good across the waits, as these locals live in the coroutine's frame.
    // Aborting finishes both replies, which wakes whichever wait is pending.
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [&] {
        timedOut = true;
        feed->abort();
        signature->abort();
    });
    deadline.start(source.timeout);
    // Nothing is believed before the signature checks out, so nothing
    // larger than a feed can be is even kept: a server can't fill memory.
    bool tooLarge = false;
    for (QNetworkReply *reply : {feed.get(), signature.get()}) {
        const qint64 limit = reply == feed.get() ? feedLimit : signatureLimit;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [&tooLarge, reply, limit](qint64 received, qint64) {
                             // Exactly 65536 bytes of feed still pass; one more aborts.
                             if (received > limit) {
                                 tooLarge = true;
                                 reply->abort();
                             }
                         });
    }
    co_await feed.get();
    co_await signature.get();
    // The flags come before the bodies: an aborted reply carries an error, which body() would
    // report as an unreachable server.
    if (timedOut)
        throw Failure(Kind::TimedOut, Phrase(QT_TRANSLATE_NOOP("Failure", "The update server didn't answer in time.")));
    if (tooLarge)
        throw malformed(QT_TRANSLATE_NOOP(
            "Failure", "The update information can't be read: it is larger than an update feed can be."));

    const QByteArray document = body(*feed);
    if (!Ed25519::verify(document, QByteArray::fromBase64(body(*signature).trimmed()),
                         QByteArray::fromBase64(source.publicKey)))
        throw Failure(Kind::BadSignature,
                      Phrase(QT_TRANSLATE_NOOP(
                          "Failure", "The update information isn't signed with Tolvane's key, so it was ignored.")));
    Release newest = parse(document);
    // Normalizing drops trailing zeros; otherwise a feed's 1.2.0 would count as newer than a
    // build's 1.2. An equal or older release gives none.
    if (newest.version.normalized() <= QVersionNumber::fromString(QLatin1String(TOLVANE_VERSION)).normalized())
        co_return std::nullopt;
    co_return newest;
}

} // namespace UpdateFeed
