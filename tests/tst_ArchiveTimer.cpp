#include "Fixture.h"
#include "TestMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The user's timers and services that zip a folder's untouched sessions and
// check its zips, as the build configures them, checked by systemd's own tools.

using namespace Fixture;

namespace {

// The built service of a pair, and its timer, which the build copies as it is.
QString serviceOf(const QString &unit) { return QStringLiteral(TOLVANE_BUILT_UNITS "/") + unit + ".service"; }
QString timerOf(const QString &unit) { return QStringLiteral(TOLVANE_SOURCE_UNITS "/") + unit + ".timer"; }

struct Outcome {
    int status = -1;
    QString output; // standard output and error, interleaved
};

Outcome run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000))
        return {};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, QString::fromUtf8(tool.readAll())};
}

} // namespace

class ArchiveTimerTest : public QObject {
    Q_OBJECT

private slots:
    void units_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("command");
        QTest::newRow("archiving") << "tolvane-archive@"
                                   << "/tolvane-cli zip --quiet --notify --older-than 180d --after trash -- %f";
        QTest::newRow("checking") << "tolvane-check@"
                                  << "/tolvane-cli check --quiet --notify -- %f";
    }

    // The folder one argument that can't be read as an option; a folder
    // mounted late waited for; timers that don't all start at once; a
    // service that ends with the run and gives way to the computer's work.
    void units()
    {
        QFETCH(QString, unit);
        QFETCH(QString, command);
        const QString service = serviceOf(unit), timer = timerOf(unit);
        QVERIFY2(keyValue(service, "ExecStart").endsWith(command), qPrintable(keyValue(service, "ExecStart")));
        QVERIFY(keyValue(service, "ExecStart").startsWith(":/"));
        QCOMPARE(keyValue(service, "RequiresMountsFor"), "%f");
        QCOMPARE(keyValue(service, "Type"), "oneshot");
        QCOMPARE(keyValue(service, "Nice"), "19");
        QCOMPARE(keyValue(service, "IOSchedulingClass"), "idle");
        QCOMPARE(keyValue(timer, "OnCalendar"), "monthly");
        QCOMPARE(keyValue(timer, "Persistent"), "true");
        QCOMPARE(keyValue(timer, "RandomizedDelaySec"), "1h");
        QCOMPARE(keyValue(timer, "WantedBy"), "timers.target");
    }

    // A check reads every zip whole: it waits for idle processors too.
    void checkWaitsForIdleProcessors()
    {
        QCOMPARE(keyValue(serviceOf("tolvane-check@"), "CPUSchedulingPolicy"), "idle");
    }

    void instanceForAFolderWithSpaces_data() { units_data(); }

    // The README's command names an instance for a folder with a space and
    // a "$" in it; systemd gives %f back as that very path, which the
    // service passes as one word.
    void instanceForAFolderWithSpaces()
    {
        QFETCH(QString, unit);
        const QString service = serviceOf(unit), timer = timerOf(unit);
        const QString escape = QStandardPaths::findExecutable("systemd-escape");
        const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
        if (escape.isEmpty() || analyze.isEmpty())
            QSKIP("no systemd tools to check the units with");
        const QString folder = "/home/me/My Pictures/$HOME-2024";
        const Outcome escaped = run(escape, {"--path", folder});
        QCOMPARE(escaped.status, 0);
        const QString instance = escaped.output.trimmed();
        QCOMPARE(instance, "home-me-My\\x20Pictures-\\x24HOME\\x2d2024");
        const Outcome back = run(escape, {"--unescape", "--path", instance});
        QCOMPARE(back.output.trimmed(), folder);

        // Copies that run the built program, named for that folder.
        QTemporaryDir copies;
        const QString name = unit + instance + ".";
        QByteArray text = readFile(service);
        const QString program = keyValue(service, "ExecStart").section(' ', 0, 0).mid(1);
        text.replace(QFile::encodeName(program), QFile::encodeName(qEnvironmentVariable("TOLVANE_CLI")));
        writeFile(copies.filePath(name + "service"), text);
        QVERIFY(QFile::copy(timer, copies.filePath(name + "timer")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", copies.path()); // the user manager's, which --user asks for
        const Outcome verified =
            run(analyze,
                {"verify", "--user", "--man=no", copies.filePath(name + "service"), copies.filePath(name + "timer")},
                environment);
        QVERIFY2(verified.status == 0 && verified.output.isEmpty(), qPrintable(verified.output));
    }
};

TOLVANE_TEST_MAIN(ArchiveTimerTest)
#include "tst_ArchiveTimer.moc"
