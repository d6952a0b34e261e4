/*
 * Builds the Debian package once with scripts/package, unpacks it into a temporary folder and
 * checks the result from several sides. initTestCase() must succeed first: it sets deb, the
 * package file, and root, the unpacked tree, which the tests read. Package metadata is read
 * through field(), files through paths under root, and outside tools run through runTool(), which
 * folds exit code and output into one Outcome. The last tests run the unpacked programs
 * themselves, so the package is never installed on the machine.
 */
#include "Fixture.h"
#include "Sandbox.h"
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

// The Debian package as a user gets it: made by scripts/package, unpacked by
// dpkg-deb, checked by the desktop's and Debian's own validators, and its
// programs run from where they were unpacked.

namespace fs = std::filesystem;
using namespace Fixture;

namespace {

// Names the desktop entry, bus service, metainfo and icons alike, so the paths below are built
// from it.
const QString appId = "app.tolvane.Tolvane";

struct Outcome {
    int status = -1; // -1 when it did not end by itself
    QString output; // standard output and error, interleaved
};

Outcome runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // False after five minutes, and also when the program could not be started. Both return the
    // default Outcome, status -1 with no output, so a check for status 0 fails.
    if (!tool.waitForFinished(300000)) {
        tool.kill();
        // Lets the killed process end before the QProcess is destroyed.
        tool.waitForFinished();
        return {};
    }
    // After a crash exitCode() means nothing, so -1 takes its place.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, QString::fromUtf8(tool.readAll())};
}

// A PNG's width and height, from its header.
QSize pngSize(const QString &path)
{
    const QByteArray bytes = readFile(path);
    // A PNG starts with 8 signature bytes, then the first chunk's length in 4 and its type in 4,
    // so the type is at 12, the width at 16 and the height at 20. Anything else gives an invalid
    // size, which equals no expected icon size.
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&](int at) { return int(qFromBigEndian<quint32>(bytes.constData() + at)); };
    return {number(16), number(20)};
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString deb;
    QString root;

    // Asked for a single field, dpkg-deb prints the value without the field's name; trimmed()
    // removes the line end.
    QString field(const QString &name) const { return runTool("dpkg-deb", {"--field", deb, name}).output.trimmed(); }

private slots:
    void initTestCase()
    {
        const QString source = qEnvironmentVariable("TOLVANE_SOURCE_DIR");
        const QString build = qEnvironmentVariable("TOLVANE_PACKAGE_BUILD");
        QVERIFY2(QFileInfo(source + "/scripts/package").isExecutable() && !build.isEmpty(),
                 "TOLVANE_SOURCE_DIR must name the source tree, TOLVANE_PACKAGE_BUILD a build folder");

        // The whole release build: its progress goes to the test's output.
        QProcess package;
        package.setProcessChannelMode(QProcess::ForwardedChannels);
        package.start(source + "/scripts/package", {"-B", build, work.filePath("out")});
        // No time limit, unlike runTool(): a full build may take longer than five minutes.
        QVERIFY(package.waitForFinished(-1));
        QCOMPARE(package.exitStatus(), QProcess::NormalExit);
        QCOMPARE(package.exitCode(), 0);

        const QFileInfoList debs = QDir(work.filePath("out")).entryInfoList({"*.deb"});
        // The output folder is inside the fresh temporary one, so a package found there comes from
        // this build.
        QCOMPARE(debs.size(), 1);
        // Set before the name is compared, since field() reads the version out of this file.
        deb = debs.first().filePath();
        QCOMPARE(debs.first().fileName(),
                 QString("tolvane_%1_%2.deb")
                     .arg(field("Version"), runTool("dpkg", {"--print-architecture"}).output.trimmed()));

        root = work.filePath("root");
        // Extracts the files only: no maintainer script runs and no root rights are needed.
        const Outcome unpacked = runTool("dpkg-deb", {"-x", deb, root});
        QVERIFY2(unpacked.status == 0, qPrintable(unpacked.output));
    }

    void controlFields()
    {
        QCOMPARE(field("Package"), "tolvane");
        QCOMPARE(field("Section"), "utils");
        QCOMPARE(field("Homepage"), "https://tolvane.app");
        QCOMPARE(field("Recommends"), "sound-theme-freedesktop, qt6-translations-l10n");
        QVERIFY(!field("Maintainer").isEmpty());
        QVERIFY(field("Description").contains('\n')); // a summary and a text to read

        // The tools it runs, and the libraries dpkg-shlibdeps found the programs linked to.
        QStringList depends;
        // Keeps the name without its version: "zip (>= 3.0)" becomes "zip".
        for (const QString &entry : field("Depends").split(','))
            depends << entry.section('(', 0, 0).trimmed();
        for (const char *package : {"zip", "unzip", "xdg-utils", "libc6", "libqt6core6", "libqt6widgets6"})
            QVERIFY2(depends.contains(package), qPrintable(package + (": not in " + depends.join(", "))));
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("iconSize"); // the rendering's width and height; 0 for other files

        QTest::newRow("window") << "usr/bin/tolvane" << 0;
        QTest::newRow("command line") << "usr/bin/tolvane-cli" << 0;
        QTest::newRow("desktop entry") << "usr/share/applications/" + appId + ".desktop" << 0;
        QTest::newRow("D-Bus service") << "usr/share/dbus-1/services/" + appId + ".service" << 0;
        QTest::newRow("metainfo") << "usr/share/metainfo/" + appId + ".metainfo.xml" << 0;
        QTest::newRow("scalable icon") << "usr/share/icons/hicolor/scalable/apps/" + appId + ".svg" << 0;
        // One arg(size) fills both %1 marks: 16 gives hicolor/16x16/apps.
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("icon %d", size)
                << QString("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId) << size;
        QTest::newRow("archiving service") << "usr/lib/systemd/user/tolvane-archive@.service" << 0;
        QTest::newRow("archiving timer") << "usr/lib/systemd/user/tolvane-archive@.timer" << 0;
        QTest::newRow("checking service") << "usr/lib/systemd/user/tolvane-check@.service" << 0;
        QTest::newRow("checking timer") << "usr/lib/systemd/user/tolvane-check@.timer" << 0;
        QTest::newRow("window manual") << "usr/share/man/man1/tolvane.1.gz" << 0;
        QTest::newRow("command line manual") << "usr/share/man/man1/tolvane-cli.1.gz" << 0;
        for (const char *language : {"en", "de", "fr"})
            QTest::newRow(language) << QString("usr/share/tolvane/translations/tolvane_%1.qm").arg(language) << 0;
        QTest::newRow("copyright") << "usr/share/doc/tolvane/copyright" << 0;
        QTest::newRow("licence") << "usr/share/doc/tolvane/LICENSE" << 0;
        QTest::newRow("README") << "usr/share/doc/tolvane/README.md" << 0;
        QTest::newRow("changelog") << "usr/share/doc/tolvane/changelog.gz" << 0;
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        QFETCH(int, iconSize);
        const QFileInfo file(root + '/' + path);
        QVERIFY2(file.isFile(), qPrintable(path));
        QVERIFY(file.size() > 0);
        if (path.startsWith("usr/bin/"))
            QVERIFY(file.isExecutable());
        if (iconSize)
            QCOMPARE(pngSize(file.filePath()), QSize(iconSize, iconSize));
    }

    void desktopEntry()
    {
        const QString entry = root + "/usr/share/applications/" + appId + ".desktop";
        const Outcome validated = runTool("desktop-file-validate", {entry});
        // The validator can exit with 0 and still print warnings, so its output must be empty too.
        QVERIFY2(validated.status == 0 && validated.output.isEmpty(), qPrintable(validated.output));
        QCOMPARE(keyValue(entry, "Exec"), "tolvane %U");
        QCOMPARE(keyValue(entry, "Icon"), appId);
        QCOMPARE(keyValue(entry, "DBusActivatable"), "true");
    }

    // The bus starts the program the package installs, by its full path.
    void dbusService()
    {
        const QString service = root + "/usr/share/dbus-1/services/" + appId + ".service";
        QCOMPARE(readFile(service).split('\n').value(0), "[D-BUS Service]");
        QCOMPARE(keyValue(service, "Name"), appId);
        QCOMPARE(keyValue(service, "Exec"), "/usr/bin/tolvane");
    }

    // The scheduled run starts the installed program; tst_ArchiveTimer checks the units themselves.
    void archivingTimer()
    {
        const QString service = root + "/usr/lib/systemd/user/tolvane-archive@.service";
        // The leading colon tells systemd not to substitute environment variables in the command
        // line.
        QVERIFY2(keyValue(service, "ExecStart").startsWith(":/usr/bin/tolvane-cli zip "),
                 qPrintable(keyValue(service, "ExecStart")));
    }

    // The metainfo itself, and the desktop entry it names as its launchable found beside it.
    void metainfo()
    {
        // Without --no-net the check would also try the links in the metainfo, and its result
        // would hang on the network.
        const Outcome validated = runTool("appstreamcli", {"validate-tree", "--no-net", root});
        QVERIFY2(validated.status == 0, qPrintable(validated.output));
    }

    void lintian()
    {
        // Among the findings only errors change the exit code; milder ones are printed below for
        // the reader.
        const Outcome checked = runTool("lintian", {"--fail-on", "error", deb});
        QVERIFY2(checked.status == 0, qPrintable(checked.output));
        if (!checked.output.isEmpty())
            qInfo().noquote() << checked.output;
    }

    void commandLineVersion()
    {
        const Outcome version = runTool(root + "/usr/bin/tolvane-cli", {"--version"});
        QCOMPARE(version.status, 0);
        // scripts/package names no build number, so none is shown.
        QCOMPARE(version.output, "tolvane-cli " + field("Version") + "\n");
    }

    // The unpacked window counts as installed: its log goes to the XDG state folder.
    void zipRun()
    {
        Sandbox sandbox;
        // Makes run() start the unpacked window program.
        sandbox.program = root + "/usr/bin/tolvane";
        const fs::path session = sandbox.fsPath("Photos/Day 1");
        makeSidecar(session);
        QVERIFY(sandbox.run({"-TLOpen", sandbox.path("Photos"), "-TLAutoStart", "YES", "-afterZip", "delete",
                             "-TLQuitWhenDone", "YES"}));

        // With -afterZip delete the folder goes once it is zipped and the zip is the only copy
        // left, so unzip tests that it is whole next.
        QVERIFY(!fs::exists(session / "CaptureOne"));
        QCOMPARE(runTool("/usr/bin/unzip", {"-tq", QString::fromStdString(session / "CaptureOne.zip")}).status, 0);
        // Under the sandbox's home folder, ~/.local/state being the XDG default for state files.
        const QString log = QString::fromUtf8(readFile(sandbox.path("home/.local/state/Tolvane/Tolvane.log")));
        QVERIFY2(log.contains("Finished: 1 zipped, 0 failed, 0 left, in "), qPrintable(log));
        QVERIFY(!QFileInfo::exists(sandbox.logFile())); // the build tree's log folder
    }
};

TOLVANE_TEST_MAIN(PackageTest)
#include "tst_Package.moc"
