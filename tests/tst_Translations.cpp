#include "Sandbox.h"
#include "TestMain.h"
#include "core/Translations.h"
#include "model/ByteCountFormat.h"
#include "model/FooterText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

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

// tolvane-cli run to its end in LANG=locale, with nothing else to say otherwise.
QString cliOutput(const QString &locale, const QStringList &arguments)
{
    Sandbox sandbox;
    sandbox.program = qEnvironmentVariable("TOLVANE_CLI");
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        sandbox.overrides.insert(name, locale);
    sandbox.overrides.insert("LANGUAGE", "");
    QDir().mkpath(sandbox.path("Photos"));
    QProcess cli;
    sandbox.start(cli, QStringList(arguments).replaceInStrings("@", sandbox.path("Photos")));
    cli.waitForFinished(-1);
    return QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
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

    // The command line in the user's language; LANG=C keeps today's English.
    void theCommandLineSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de help") << "de_DE.UTF-8" << QStringList{"--help"} << "Aufruf: tolvane-cli scan|zip|unzip";
        QTest::newRow("de nothing") << "de_DE.UTF-8" << QStringList{"zip", "@"}
                                    << "Keine CaptureOne-Ordner in diesem Ordner.";
        QTest::newRow("fr help") << "fr_FR.UTF-8" << QStringList{"--help"} << "Usage : tolvane-cli scan|zip|unzip";
        QTest::newRow("fr usage error") << "fr_FR.UTF-8" << QStringList{"zip"} << "dossier manquant (voir tolvane-cli";
        // the system's words stay English, as in the log
        QTest::newRow("fr system error") << "fr_FR.UTF-8" << QStringList{"zip", "@/Elsewhere"}
                                         << "/Elsewhere : No such file or directory";
        QTest::newRow("C help") << "C" << QStringList{"--help"} << "Usage: tolvane-cli scan|zip|unzip";
        QTest::newRow("C.UTF-8 nothing") << "C.UTF-8" << QStringList{"zip", "@"}
                                         << "No CaptureOne folders in this folder.";
    }

    void theCommandLineSpeaksTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const QString output = cliOutput(locale, arguments);
        QVERIFY2(output.contains(expected), qPrintable(output));
    }

    // What the window shows, with the locale's plurals and separators.
    void theWindowsTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("summary");
        // English first: each row's translator stays installed over the ones before.
        QTest::newRow("en") << "en_US"
                            << "Zip 1234 Folders"
                            << "1234 folders · 3.4 MB";
        QTest::newRow("de") << "de_DE"
                            << "1.234 Ordner packen"
                            << "1.234 Ordner · 3,4 MB";
        QTest::newRow("fr") << "fr_FR"
                            << "Compresser 1\u202f234 dossiers"
                            << "1\u202f234 dossiers · 3,4 Mo";
    }

    void theWindowsTextsFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, button);
        QFETCH(QString, summary);
        const QLocale shown(locale);
        Translations::install(shown);
        QLocale::setDefault(shown);
        FooterText::Facts facts;
        facts.phase = AppModel::Phase::ready;
        facts.items = facts.remaining = 1234;
        facts.totalBytes = 3'400'000;
        QCOMPARE(FooterText::startButtonTitle(facts), button);
        QCOMPARE(FooterText::summary(facts, shown), summary);
    }
};

TOLVANE_TEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
