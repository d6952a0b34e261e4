/*
 * Runs UpdateFeed::newerRelease against an UpdateServer and checks which release or failure comes
 * back. A test serves a document at /feed.json, usually with a signature at /feed.json.sig, and
 * sourceAt() turns the server's address and certificate and the publisher's key into a Source.
 * check() runs the coroutine to its end and folds the result or the thrown Failure into an Outcome
 * to compare. The publisher key is a member, so the data functions sign with the same key that the
 * Source later carries.
 */
#include "SigningKey.h"
#include "TestMain.h"
#include "UpdateServer.h"
#include "core/BuildConfig.h"
#include "platform/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <qcoro/qcorotask.h>

namespace {

using Kind = UpdateFeed::Failure::Kind;
using namespace std::chrono_literals;

const QVersionNumber running = QVersionNumber::fromString(QStringLiteral(TOLVANE_VERSION));
const QString newer =
    QVersionNumber(running.majorVersion(), running.minorVersion(), running.microVersion() + 1).toString();

QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(); }

// Equal arguments must give equal bytes, because rows call this once for the document and again
// for the signature. QJsonObject keeps its keys sorted, so they do.
QByteArray feed(const QString &version, const QString &download = "https://tolvane.app/download/")
{
    return json({{"version", version}, {"notes", "Scans are faster."}, {"download", download}});
}

// What one check came to: a newer release, none, or a failure.
struct Outcome {
    // Both optionals empty means the check worked and found nothing newer. The message is filled
    // only along with a failure.
    std::optional<UpdateFeed::Release> release;
    std::optional<Kind> failure;
    QString message;
};

// Blocks the caller but keeps an event loop turning, which the network replies need. Only
// UpdateFeed::Failure becomes an Outcome; other exceptions are not caught here.
Outcome check(const UpdateFeed::Source &source)
{
    // The source is taken by value so that the coroutine frame owns it while suspended.
    const auto run = [](UpdateFeed::Source source) -> QCoro::Task<Outcome> {
        try {
            // Awaited apart from the braces: g++ 12 destroys temporaries twice otherwise.
            std::optional<UpdateFeed::Release> release = co_await UpdateFeed::newerRelease(source);
            co_return Outcome{std::move(release), {}, {}};
        } catch (const UpdateFeed::Failure &failure) {
            co_return Outcome{{}, failure.kind, QString::fromUtf8(failure.what())};
        }
    };
    return QCoro::waitFor(run(source));
}

enum class Network { closedPort, silentServer, untrustedCertificate, plainHttp };

} // namespace

// The macro has to stand outside any namespace, hence the place after the anonymous one. It lets
// test tables hold these types as columns.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(std::optional<Kind>)
Q_DECLARE_METATYPE(Network)

class UpdateFeedTest : public QObject {
    Q_OBJECT
    SigningKey publisher;

    // The server's certificate goes in as an extra one; the untrusted certificate case works by
    // removing it again. The 30 seconds are long enough that only the silent server case, which
    // shortens them, should run into the timeout.
    UpdateFeed::Source sourceAt(const UpdateServer &server) const
    {
        return {server.url("/feed.json"), publisher.publicKey(), 30s, server.certificate()};
    }

private slots:
    void findsTheNewerRelease()
    {
        UpdateServer server;
        // Kept in one variable so that the signed bytes are the served bytes. The query string in
        // the address has to come through to downloadPage unchanged.
        const QByteArray document = feed(newer, "https://tolvane.app/download/?from=feed");
        server.serve("/feed.json", document);
        server.serve("/feed.json.sig", publisher.sign(document));

        const Outcome outcome = check(sourceAt(server));
        QVERIFY2(outcome.release, qPrintable(outcome.message));
        QCOMPARE(outcome.release->version.toString(), newer);
        QCOMPARE(outcome.release->notes, "Scans are faster.");
        QCOMPARE(outcome.release->downloadPage, QUrl("https://tolvane.app/download/?from=feed"));
    }

    // Nothing in the feed counts before its signature is checked: a feed that
    // is both unsigned and unreadable fails on the signature.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("signature"); // empty: no signature file
        QTest::addColumn<std::optional<Kind>>("failure"); // none: up to date
        QTest::addColumn<QString>("words");

        const SigningKey stranger;
        const auto row = [&](const char *name, const QByteArray &document, const QByteArray &signature,
                             std::optional<Kind> failure = {}, const QString &words = {}) {
            QTest::newRow(name) << document << signature << failure << words;
        };
        // For rows about the content: with a valid signature, the outcome depends on the document
        // alone.
        const auto signedRow = [&](const char *name, const QByteArray &document, std::optional<Kind> failure = {},
                                   const QString &words = {}) {
            row(name, document, publisher.sign(document), failure, words);
        };

        signedRow("same version", feed(running.toString()));
        // A running 1.4.0 is published here as 1.4, which must not count as a newer release.
        signedRow("same version, trailing zeros left out", feed(running.normalized().toString()));
        signedRow("older version", feed("0.0.1"));

        row("signed with another key", feed(newer), stranger.sign(feed(newer)), Kind::BadSignature, "signed");
        row("download page changed after signing", feed(newer, "https://elsewhere.example/tolvane"),
            publisher.sign(feed(newer)), Kind::BadSignature);
        row("a byte added after signing", feed(newer) + " ", publisher.sign(feed(newer)), Kind::BadSignature);
        // Decoded, shortened by one byte and encoded again, so the text is still valid base64 and
        // only the signature's length is wrong.
        row("signature cut short", feed(newer),
            QByteArray::fromBase64(publisher.sign(feed(newer))).chopped(1).toBase64(), Kind::BadSignature);
        row("signature not base64", feed(newer), "not a signature", Kind::BadSignature);
        row("unreadable and signed with another key", "<html>", stranger.sign("<html>"), Kind::BadSignature);
        row("no signature file", feed(newer), {}, Kind::Unreachable, "404");
        // Refused as it arrives, before any signature is looked at.
        row("feed larger than a feed can be", feed(newer) + QByteArray(200'000, ' '), stranger.sign("x"),
            Kind::Malformed, "larger");

        signedRow("signed, not JSON", "<html>", Kind::Malformed);
        signedRow("signed, no version", json({{"notes", ""}, {"download", "https://tolvane.app/"}}), Kind::Malformed,
                  "version");
        // QVersionNumber::fromString reads 1.4.3 out of "1.4.3-beta" and merely reports where the
        // suffix starts, so refusing the suffix takes a check of its own.
        signedRow("signed, version with a suffix", feed(newer + "-beta"), Kind::Malformed, "version");
        signedRow("signed, plain http download page", feed(newer, "http://tolvane.app/download/"), Kind::Malformed,
                  "https");
        // Version 99 is meant to be newer than the running one, so that the missing download page
        // decides the outcome.
        signedRow("signed, no download page", json({{"version", "99"}}), Kind::Malformed, "https");
    }

    void answers()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, signature);
        QFETCH(std::optional<Kind>, failure);
        QFETCH(QString, words);
        UpdateServer server;
        server.serve("/feed.json", document);
        // Without this call the server has no signature to give, and the row expects the 404 in
        // the message.
        if (!signature.isEmpty())
            server.serve("/feed.json.sig", signature);

        const Outcome outcome = check(sourceAt(server));
        QCOMPARE(outcome.failure, failure);
        // Every string contains the empty string, so rows without words accept any message,
        // including the empty one of a successful check.
        QVERIFY2(outcome.message.contains(words), qPrintable(outcome.message));
        if (!failure)
            QVERIFY(!outcome.release);
    }

    void networkFailures_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<Kind>("failure");
        QTest::addColumn<QString>("words");
        QTest::newRow("no network: connection refused")
            << Network::closedPort << Kind::Unreachable << "Connection refused";
        QTest::newRow("server never answers") << Network::silentServer << Kind::TimedOut << "in time";
        QTest::newRow("certificate not trusted") << Network::untrustedCertificate << Kind::Unreachable << "certificate";
        QTest::newRow("plain http address") << Network::plainHttp << Kind::Unreachable << "https";
    }

    // Starts from a feed that would yield a newer release and breaks one thing in the Source or
    // the server, so the failure can be put down to that.
    void networkFailures()
    {
        QFETCH(Network, network);
        QFETCH(Kind, failure);
        QFETCH(QString, words);
        UpdateServer server;
        server.serve("/feed.json", feed(newer));
        server.serve("/feed.json.sig", publisher.sign(feed(newer)));
        UpdateFeed::Source source = sourceAt(server);
        switch (network) {
        case Network::closedPort: source.address = closedPortUrl("/feed.json"); break;
        case Network::silentServer:
            server.fallSilent();
            // Shortened because this case has to wait the whole timeout out.
            source.timeout = 300ms;
            break;
        case Network::untrustedCertificate: source.extraCertificates.clear(); break;
        case Network::plainHttp: source.address.setScheme("http"); break;
        }

        const Outcome outcome = check(source);
        // An empty optional equals no Kind, so a check that succeeds fails the row.
        QCOMPARE(outcome.failure, failure);
        QVERIFY2(outcome.message.contains(words, Qt::CaseInsensitive), qPrintable(outcome.message));
    }
};

TOLVANE_TEST_MAIN(UpdateFeedTest)
#include "tst_UpdateFeed.moc"
