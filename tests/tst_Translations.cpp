#include "Sandbox.h"
#include "TestMain.h"
#include "core/Translations.h"
#include "model/ByteCountFormat.h"
#include "model/FooterText.h"
#include "model/ItemRow.h"
#include "support/Duration.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace {

// The placeholders of a text, %L1 and %Ln read as %1 and %n.
QStringList placeholders(QString text)
{
    text.replace(QRegularExpression("%L([0-9n])"), "%\\1");
    QStringList found;
    for (const QRegularExpressionMatch &match : QRegularExpression("%[0-9n]").globalMatch(text))
        found << match.captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// tolvane-cli run to its end in LANG=locale on Photos (@ in the arguments and
// the output), which holds a session whose CaptureOne folder can't be zipped
// whole when `pipes` are in it.
QString cliOutput(const QString &locale, const QStringList &arguments, int pipes)
{
    Sandbox sandbox;
    sandbox.program = qEnvironmentVariable("TOLVANE_CLI");
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        sandbox.overrides.insert(name, locale);
    sandbox.overrides.insert("LANGUAGE", "");
    QDir().mkpath(sandbox.path("Photos"));
    if (pipes > 0) {
        const QString folder = sandbox.path("Photos/Day/CaptureOne");
        QDir().mkpath(folder);
        const QStringList names{"b %1 pipe", "a pipe"}; // a name that looks like a placeholder stays a name
        for (const QString &name : names.first(pipes))
            ::mkfifo(QFile::encodeName(folder + "/" + name).constData(), 0600); // zip skips it: the check fails
    }
    QProcess cli;
    sandbox.start(cli, QStringList(arguments).replaceInStrings("@", sandbox.path("Photos")));
    cli.waitForFinished(-1);
    return QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError())
        .replace(sandbox.path("Photos"), "@");
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyTextTranslatedWithItsPlaceholders_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *language : {"de", "fr", "en"})
            QTest::newRow(language) << QString(TOLVANE_TRANSLATIONS_SOURCE "/tolvane_%1.ts").arg(language);
    }

    void everyTextTranslatedWithItsPlaceholders()
    {
        QFETCH(QString, file);
        QFile ts(file);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"source") {
                source = xml.readElementText();
                ++messages;
                continue;
            }
            const bool numerus = xml.name() == u"numerusform";
            if (xml.name() == u"translation") {
                QVERIFY2(xml.attributes().value("type").isEmpty(), qPrintable("unfinished: " + source));
                if (xml.readNext() != QXmlStreamReader::Characters || xml.isWhitespace())
                    continue; // its forms follow
            }
            if (numerus || xml.isCharacters()) {
                const QString translation = numerus ? xml.readElementText() : xml.text().toString();
                QVERIFY2(!translation.isEmpty(), qPrintable("empty: " + source));
                QCOMPARE(placeholders(translation), placeholders(source));
            }
        }
        QVERIFY(!xml.hasError());
        QVERIFY(messages > 0);
    }

    // A translator can reorder a whole sentence with its placeholders, never
    // the pieces a program glues together: no text of ours begins or ends
    // as a piece of a longer one ("; left alone: ", " unzipped", "Would
    // leave %1 alone: " + reason), and no translated text has its case
    // changed after the translator wrote it (German nouns keep their
    // capital letter).
    void textsAreWholeSentences()
    {
        QFile ts(TOLVANE_TRANSLATIONS_SOURCE "/tolvane_de.ts");
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        static const QRegularExpression piece(R"(^[ \t;,:]|[ \t;,]$)");
        QStringList pieces;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"source")
                if (const QString source = xml.readElementText(); piece.match(source).hasMatch())
                    pieces << '"' + source + '"';
        QVERIFY2(pieces.isEmpty(), qPrintable("pieces of sentences: " + pieces.join(", ")));

        // A statement that translates and then changes the case of what it got.
        static const QRegularExpression recased(
            R"((\btr\(|translate\(|\bshown\b|Shown\b|\bsay\()[^;]*\.to(Lower|Upper)\(\))");
        QStringList found;
        for (QDirIterator it(TOLVANE_TRANSLATIONS_SOURCE "/../src", {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile source(it.next());
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(source.readAll());
            for (const QRegularExpressionMatch &match : recased.globalMatch(text))
                found << QFileInfo(source).fileName() + ": " + match.captured().simplified();
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The command line in the user's language; LANG=C keeps today's English.
    void theCommandLineSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("pipes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de help") << "de_DE.UTF-8" << QStringList{"--help"} << 0 << "Aufruf: tolvane-cli scan|zip|unzip";
        QTest::newRow("de nothing") << "de_DE.UTF-8" << QStringList{"zip", "@"} << 0
                                    << "Keine CaptureOne-Ordner in diesem Ordner.";
        QTest::newRow("fr help") << "fr_FR.UTF-8" << QStringList{"--help"} << 0 << "Usage : tolvane-cli scan|zip|unzip";
        QTest::newRow("fr usage error") << "fr_FR.UTF-8" << QStringList{"zip"} << 0
                                        << "dossier manquant (voir tolvane-cli";
        // the system's words stay English, as in the log
        QTest::newRow("fr system error") << "fr_FR.UTF-8" << QStringList{"zip", "@/Elsewhere"} << 0
                                         << "/Elsewhere : No such file or directory";
        QTest::newRow("C help") << "C" << QStringList{"--help"} << 0 << "Usage: tolvane-cli scan|zip|unzip";
        QTest::newRow("C.UTF-8 nothing") << "C.UTF-8" << QStringList{"zip", "@"} << 0
                                         << "No CaptureOne folders in this folder.";
        // an item's failure, in the reader's language with its plural; English for programs
        QTest::newRow("de failure") << "de_DE.UTF-8" << QStringList{"zip", "@"} << 1
                                    << "Photos/Day: FEHLGESCHLAGEN 1 Datei fehlt in der ZIP (z. B. b %1 pipe). Der "
                                       "Ordner blieb an seinem Platz.\n";
        QTest::newRow("de failures") << "de_DE.UTF-8" << QStringList{"zip", "@"} << 2
                                     << "Photos/Day: FEHLGESCHLAGEN 2 Dateien fehlen in der ZIP (z. B. ";
        QTest::newRow("fr failures") << "fr_FR.UTF-8" << QStringList{"zip", "@"} << 2
                                     << "Photos/Day: ÉCHEC 2 fichiers ne sont pas dans le zip (par exemple ";
        QTest::newRow("de json failure")
            << "de_DE.UTF-8" << QStringList{"zip", "--json", "@"} << 1
            << "\"message\":\"1 file isn't in the zip (e.g. b %1 pipe). The folder was left in place.\"";
        // the scan's columns line up under the widest word, "Verknüpfung"
        QTest::newRow("de scan") << "de_DE.UTF-8" << QStringList{"scan", "@"} << 1
                                 << "Ordner      · @/Day/CaptureOne · 1 Datei · 2 Elemente · 0 KB\n";
        QTest::newRow("C failures") << "C" << QStringList{"zip", "@"} << 2
                                    << "Photos/Day: FAILED 2 files aren't in the zip (e.g. ";
    }

    void theCommandLineSpeaksTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(int, pipes);
        QFETCH(QString, expected);
        const QString output = cliOutput(locale, arguments, pipes);
        QVERIFY2(output.contains(expected), qPrintable(output));
    }

    // What the window shows, with the locale's plurals and separators.
    void theWindowsTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("took");
        QTest::addColumn<QString>("row");
        // English first: each row's translator stays installed over the ones before.
        QTest::newRow("en") << "en_US"
                            << "Zip 1,234 Folders"
                            << "1,234 folders · 3.4 MB"
                            << "1 hr 02 min"
                            << "1 file · 3.4 MB";
        QTest::newRow("de") << "de_DE"
                            << "1.234 Ordner packen"
                            << "1.234 Ordner · 3,4 MB"
                            << "1 Std. 02 Min."
                            << "1 Datei · 3,4 MB";
        QTest::newRow("fr") << "fr_FR"
                            << "Compresser 1\u202f234 dossiers"
                            << "1\u202f234 dossiers · 3,4 Mo"
                            << "1 h 02 min"
                            << "1 fichier · 3,4 Mo";
    }

    void theWindowsTextsFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, button);
        QFETCH(QString, summary);
        QFETCH(QString, took);
        QFETCH(QString, row);
        const QLocale shown(locale);
        Translations::install(shown);
        QLocale::setDefault(shown);
        FooterText::Facts facts;
        facts.phase = AppModel::Phase::ready;
        facts.items = facts.remaining = 1234;
        facts.totalBytes = 3'400'000;
        QCOMPARE(FooterText::startButtonTitle(facts), button);
        QCOMPARE(FooterText::summary(facts, shown), summary);
        QCOMPARE(Duration::shownDescription(std::chrono::seconds(3725)), took);
        QCOMPARE(Duration::logDescription(std::chrono::seconds(3725)), "1 hr 02 min"); // the log's stays English
        SidecarItem one;
        one.fileCount = 1;
        one.byteSize = 3'400'000;
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(ItemRow::detail({"Day", one, ItemStatus::pending(), now}, now, shown).lines.front().text, row);
    }
};

TOLVANE_TEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
