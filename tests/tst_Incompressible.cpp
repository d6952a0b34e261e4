/*
 * Checks which file endings are judged not worth deflating, for small trees of files that do or
 * don't shrink. Each row describes its files in short lines that lay turns into a tree; judged
 * then walks it with FolderRecord::take, which shows an Incompressible::Sample what it meets, and
 * asks the sample for its endings. A last test requests a stop beforehand and expects Cancelled.
 */
#include "Fixture.h"
#include "TestMain.h"
#include "core/Cancelled.h"
#include "engine/FolderRecord.h"
#include "engine/Incompressible.h"

#include <QRandomGenerator>

#include <sys/stat.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// Lays out files beneath folder, one line each: "name=random" 64 KB that
// deflate can't shrink, "name=text" 64 KB that it can, "name=empty",
// "name=fifo" a named pipe, "name->target" a symbolic link.
void lay(const fs::path &folder, const QByteArrayList &lines)
{
    for (const QByteArray &line : lines) {
        // Links are told apart first, since their lines hold no "=". In "l.cop->../outside.cop"
        // the arrow is at 5, and the target from 7 on is stored as it stands, relative to the
        // link's own folder.
        if (const qsizetype arrow = line.indexOf("->"); arrow >= 0) {
            const fs::path link = folder / line.left(arrow).toStdString();
            fs::create_directories(link.parent_path());
            fs::create_symlink(line.mid(arrow + 2).toStdString(), link);
            continue;
        }
        // Splitting at the last "=" leaves a name free to hold one itself.
        const qsizetype equals = line.lastIndexOf('=');
        const fs::path file = folder / line.left(equals).toStdString();
        const QByteArray kind = line.mid(equals + 1);
        fs::create_directories(file.parent_path());
        std::string bytes;
        if (kind == "random") {
            bytes.resize(64 * 1024);
            // fillRange counts in 32-bit words: 65536 bytes are 16384 of them.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        } else if (kind == "text") {
            // The length is tested before each line is added, so the text can end a little past 64
            // KB.
            while (bytes.size() < 64 * 1024)
                bytes += "<value name=\"Exposure\">" + std::to_string(bytes.size()) + "</value>\n";
        } else if (kind == "fifo") {
            QVERIFY(::mkfifo(file.c_str(), 0644) == 0);
            // A pipe holds no bytes, and opening it for writing would wait for a reader.
            continue;
        }
        // "empty" has no branch of its own: bytes is still empty here, which makes a file of
        // length 0.
        Fixture::writeFile(file, bytes);
    }
}

// The endings judged incompressible, from the sample the record's walk shows.
std::vector<std::string> judged(const fs::path &folder, std::stop_token stop)
{
    Incompressible::Sample sample;
    // The bound function holds the sample's address, so the sample must outlive the walk. The stop
    // token goes to extensions alone, so a stop requested beforehand shows up there and not in the
    // walk.
    FolderRecord::take(folder, {}, false, std::bind_front(&Incompressible::Sample::see, &sample));
    return sample.extensions(folder, stop);
}

} // namespace

class IncompressibleTest : public QObject {
    Q_OBJECT
private slots:
    void extensions_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("previews stored, settings deflated")
            << QByteArrayList{"Cache/Proxies/a.cop=random", "Cache/Proxies/b.cop=random", "Settings/a.cos=text"}
            << QStringList{".cop"};
        QTest::newRow("one that shrinks among the sample keeps the kind deflated")
            << QByteArrayList{"a.dat=random", "b.dat=text"} << QStringList{};
        // .COP is stored although .cop shrinks, so the two are judged apart. The lists are
        // compared in order, and capitals come first: .TIF before .tif.
        QTest::newRow("letter case kept, as zip matches it")
            << QByteArrayList{"a.COP=random", "b.cop=text", "c.tif=random", "d.TIF=random"}
            << QStringList{".COP", ".TIF", ".tif"};
        QTest::newRow("hidden files and nested folders sampled too")
            << QByteArrayList{".cache/x/y.cot=random"} << QStringList{".cot"};
        // A dot that starts the name, or ends it, makes no ending.
        QTest::newRow("no ending") << QByteArrayList{"README=random", ".hidden=random", "dot.=random"} << QStringList{};
        // zip splits its list at ":" and ";"; the rest must stay a plain
        // ending that no terminal shows otherwise.
        QTest::newRow("endings zip's list can't hold as they are") << QByteArrayList{"a.x:y=random",
                                                                                     "b.x;y=random",
                                                                                     "c.x*=random",
                                                                                     "d.x y=random",
                                                                                     "e.x\ny=random",
                                                                                     "f.x\xc3\xa9=random",
                                                                                     "g.abcdefghijklmnop=random"}
                                                                   << QStringList{};
        // Fifteen characters after the dot are accepted; the sixteen of g.abcdefghijklmnop in the
        // row above are not.
        QTest::newRow("longest ending judged, - and _ in it")
            << QByteArrayList{"g.abcdefghijklmno=random", "h.x-y_z=random"}
            << QStringList{".abcdefghijklmno", ".x-y_z"};
        // The link's target is random data, so following the link would put .cop in the list;
        // opening the pipe to read would wait for a writer.
        QTest::newRow("empty files, links and pipes are no sample")
            << QByteArrayList{"e.cop=empty", "l.cop->../outside.cop", "f.cop=fifo"} << QStringList{};
    }
    void extensions()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QStringList, stored);
        QTemporaryDir dir;
        const fs::path folder = fs::path(dir.path().toStdString()) / "CaptureOne";
        fs::create_directories(folder);
        // Lies beside CaptureOne and not in it, so that only a followed link could reach it.
        lay(folder.parent_path(), {"outside.cop=random"});
        lay(folder, lines);
        QStringList found;
        for (const std::string &ending : judged(folder, {}))
            found << QString::fromStdString(ending);
        QCOMPARE(found, stored);
    }

    void cancelled()
    {
        QTemporaryDir dir;
        const fs::path folder = Fixture::makePreviewsAndSettings(dir.path().toStdString());
        std::stop_source stop;
        stop.request_stop();
        QVERIFY_THROWS_EXCEPTION(Cancelled, judged(folder, stop.get_token()));
    }
};

TOLVANE_TEST_MAIN(IncompressibleTest)
#include "tst_Incompressible.moc"
