/*
 * Checks how Settings joins a text store under the configuration folder with values given on the
 * command line. Tests look at the store from both sides: Settings writes and the raw bytes are
 * checked, or raw bytes are written and Settings reads them. A Settings built without arguments
 * shows the store alone, while one built with arguments lays its key and value pairs over it. The
 * store file is the state the tests share, so init() deletes it before every test function and
 * data row.
 */
#include "TestMain.h"
#include "platform/Settings.h"

#include <QFile>

namespace {

// Needs XDG_CONFIG_HOME to be set: an unset variable reads as empty, and the path would then start
// at the root folder.
QString storeFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tolvane/Tolvane.conf"; }

// Gives the same empty result for a missing file and an empty one, so tests that care about the
// difference ask QFile::exists().
QByteArray storeContents()
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written as a person or another process would, not through QSettings.
void writeStore(const QByteArray &contents)
{
    // QFile creates a file but not its folders, and init() removes only the file, so the folder
    // may or may not be there yet.
    QDir().mkpath(QFileInfo(storeFile()).path());
    QFile file(storeFile());
    // Replaces the whole store. QVERIFY returns from this helper only: a failed open is recorded,
    // but the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

using Domain = QList<QPair<QString, QString>>;

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(storeFile()); }

    void writesTheNativeFileUnderTheConfigFolder()
    {
        // The application object's names are the test's own, not Tolvane's.
        QVERIFY(QCoreApplication::applicationName() != "Tolvane");
        // Each temporary Settings ends with its statement, so the bytes read below must have
        // reached the file by then.
        Settings().setText("afterZip", "trash");
        Settings().setBoolean("runInProgress", true);

        QVERIFY(storeFile().startsWith(QDir::homePath()));
        const QByteArray contents = storeContents();
        QVERIFY2(contents.startsWith("[General]\n"), contents.constData());
        // The newlines on both sides make this match a whole line: a longer key ending in afterZip
        // or a longer value starting with trash would not pass.
        QVERIFY2(contents.contains("\nafterZip=trash\n"), contents.constData());
        QVERIFY2(contents.contains("\nrunInProgress=true\n"), contents.constData());

        QCOMPARE(Settings().text("afterZip"), "trash");
        QCOMPARE(Settings().boolean("runInProgress"), true);
        Settings().setBoolean("runInProgress", false);
        QVERIFY2(storeContents().contains("\nrunInProgress=false\n"), storeContents().constData());
        QCOMPARE(Settings().boolean("runInProgress"), false);
    }

    void readsWhatAnotherProcessWrote()
    {
        // Built before the file exists and kept throughout: the same object must first report
        // nothing and then see the new contents, so values cached at construction would fail here.
        const Settings settings;
        QCOMPARE(settings.text("afterUnzip"), std::nullopt);
        writeStore("[General]\nafterUnzip=keep\nTLOpen=/Photos/Paris, 2023\nTLStatusLog=\"/tmp/a, b.jsonl\"\n");
        QCOMPARE(settings.text("afterUnzip"), "keep");
        // Unquoted commas make a list in this format; it still reads as the text written.
        QCOMPARE(settings.text("TLOpen"), "/Photos/Paris, 2023");
        // Quotes in the file mark the value as one text and are not part of what is read.
        QCOMPARE(settings.text("TLStatusLog"), "/tmp/a, b.jsonl");
    }

    void missingKeyIsNone()
    {
        // The argument pair makes sure that a domain holding some other key does not change the
        // answer for a key that is nowhere.
        const Settings settings({"tolvane", "-TLOpen", "/x"});
        QCOMPARE(settings.text("afterZip"), std::nullopt);
        // A missing boolean is nullopt, not false, which lets a caller supply its own default with
        // value_or().
        QCOMPARE(settings.boolean("afterZip"), std::nullopt);
        QVERIFY(!QFile::exists(storeFile())); // reading creates nothing
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<bool>>("expected");
        for (const char *yes : {"YES", "yes", "Yes", "true", "TRUE", "True", "1"})
            QTest::newRow(yes) << QString(yes) << std::optional<bool>(true);
        for (const char *no : {"NO", "no", "false", "False", "0"})
            QTest::newRow(no) << QString(no) << std::optional<bool>(false);
        // Near misses give no value at all rather than false: spaces are not trimmed, and numbers
        // other than plain 1 and 0 do not count. The quotes in the row name keep the empty and
        // padded values visible.
        for (const char *other : {"", "Y", "N", "2", "on", "off", " YES", "YES ", "01", "-1"})
            QTest::newRow(qPrintable("other '" + QString(other) + "'")) << QString(other) << std::optional<bool>();
    }
    void booleans()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<bool>, expected);
        // The value takes both routes, first as an argument over an empty store, then as stored
        // text, and must be judged alike.
        QCOMPARE(Settings({"tolvane", "-TLAutoStart", value}).boolean("TLAutoStart"), expected);
        Settings().setText("TLAutoStart", value);
        QCOMPARE(Settings().boolean("TLAutoStart"), expected);
    }

    // The rows pin the parsing rule: the first argument is the program name and is skipped; after
    // it, a dash followed by a name takes the next argument as its value, whatever that looks
    // like. So -TLOpen -TLAutoStart YES gives TLOpen the text "-TLAutoStart" and leaves YES
    // positional.
    void argumentDomain_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Domain>("domain");
        QTest::addColumn<QStringList>("positional");

        QTest::newRow("nothing") << QStringList{} << Domain{} << QStringList{};
        QTest::newRow("program name only") << QStringList{"/usr/bin/tolvane"} << Domain{} << QStringList{};
        QTest::newRow("program name that looks like a key")
            << QStringList{"-tolvane", "x"} << Domain{} << QStringList{"x"};
        QTest::newRow("automation") << QStringList{"tolvane", "-TLOpen",         "/Photos", "-TLAutoStart",
                                                   "YES",     "-TLQuitWhenDone", "1"}
                                    << Domain{{"TLOpen", "/Photos"}, {"TLAutoStart", "YES"}, {"TLQuitWhenDone", "1"}}
                                    << QStringList{};
        QTest::newRow("positional kept in order around pairs")
            << QStringList{"tolvane", "/b", "-TLMode", "unzip", "/a", "file:///c"} << Domain{{"TLMode", "unzip"}}
            << QStringList{"/b", "/a", "file:///c"};
        QTest::newRow("value with a leading dash")
            << QStringList{"tolvane", "-TLStepDelay", "-1", "/a"} << Domain{{"TLStepDelay", "-1"}} << QStringList{"/a"};
        QTest::newRow("value that looks like a key") << QStringList{"tolvane", "-TLOpen", "-TLAutoStart", "YES"}
                                                     << Domain{{"TLOpen", "-TLAutoStart"}} << QStringList{"YES"};
        QTest::newRow("empty value") << QStringList{"tolvane", "-TLOpen", ""} << Domain{{"TLOpen", ""}}
                                     << QStringList{};
        // A key at the very end has nothing to take, so it appears neither as a pair nor among the
        // positional arguments.
        QTest::newRow("key without value is ignored")
            << QStringList{"tolvane", "/a", "-TLAutoStart"} << Domain{} << QStringList{"/a"};
        QTest::newRow("later pair wins") << QStringList{"tolvane", "-TLMode", "unzip", "-TLMode", "zip"}
                                         << Domain{{"TLMode", "zip"}} << QStringList{};
        // Were the lone dash a key, it would swallow /a as its value.
        QTest::newRow("lone dash is positional")
            << QStringList{"tolvane", "-", "/a"} << Domain{} << QStringList{"-", "/a"};
    }
    void argumentDomain()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Domain, domain);
        QFETCH(QStringList, positional);
        const Settings settings(arguments);
        for (const auto &[key, value] : domain)
            QCOMPARE(settings.text(key), value);
        // Keys the row does not expect must be absent, which catches a pair made from the wrong
        // arguments. The name tolvane is listed for the row whose program name starts with a dash.
        for (const char *key : {"TLOpen", "TLAutoStart", "TLQuitWhenDone", "TLMode", "TLStepDelay", "tolvane"})
            if (std::none_of(domain.cbegin(), domain.cend(), [&](const auto &pair) { return pair.first == key; }))
                QCOMPARE(settings.text(key), std::nullopt);
        QCOMPARE(settings.positionalArguments(), positional);
        QVERIFY(!QFile::exists(storeFile())); // never written back
    }

    void argumentOverridesTheStoreForThisLaunchOnly()
    {
        Settings().setText("afterZip", "keep");
        const Settings launch({"tolvane", "-afterZip", "trash"});
        QCOMPARE(launch.text("afterZip"), "trash");
        // A second Settings without arguments sees past the override to the stored value.
        QCOMPARE(Settings().text("afterZip"), "keep");
        QVERIFY(storeContents().contains("\nafterZip=keep\n"));
    }

    void writeOfAnOverriddenKeyGoesToTheStore()
    {
        // Reads and writes part ways for an overridden key: reads through launch keep giving the
        // arguments, while the new values show up only through a Settings without them.
        Settings launch({"tolvane", "-afterZip", "trash", "-runInProgress", "NO"});
        launch.setText("afterZip", "delete");
        launch.setBoolean("runInProgress", true);
        // As with the desktop's defaults: the argument still wins for this launch.
        QCOMPARE(launch.text("afterZip"), "trash");
        QCOMPARE(launch.boolean("runInProgress"), false);
        QCOMPARE(Settings().text("afterZip"), "delete");
        QCOMPARE(Settings().boolean("runInProgress"), true);
        QVERIFY(storeContents().contains("\nafterZip=delete\n"));
    }

    void textsKeepTheirCharacters_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("spaces and commas") << QString("/Photos/Paris, 2023/a,b");
        // These characters have a meaning of their own in the file format, so they survive only if
        // they are escaped on writing and restored on reading.
        QTest::newRow("quotes and backslashes") << QString(R"(/a "b" \c;d=e#f)");
        QTest::newRow("accents and symbols") << QString::fromUtf8("/Fotos/Zürich · 2023 → Ω");
        QTest::newRow("leading and trailing spaces") << QString("  padded  ");
        // QSettings itself writes this text for an invalid value; as user text it must come back
        // unchanged.
        QTest::newRow("looks like a list marker") << QString("@Invalid()");
        // Pins that a stored empty text is still a value and is not reported as missing.
        QTest::newRow("empty") << QString();
    }
    void textsKeepTheirCharacters()
    {
        QFETCH(QString, value);
        Settings().setText("TLOpen", value);
        QCOMPARE(Settings().text("TLOpen"), value);
    }
};

TOLVANE_TEST_MAIN(SettingsTest)
#include "tst_Settings.moc"
