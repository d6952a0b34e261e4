/*
 * Lays out session folders on disk, packs them with the system's zip tool, and turns what zipinfo,
 * a folder or a log holds into lists that a test can compare. The functions that create files all
 * go through one writeFile, which makes the parent folders. The command line tools run as child
 * processes and are waited for, so their result is there on return. logTexts and logBlocks form a
 * chain: the first strips timestamps, the second groups what is left.
 */
#include "Fixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Fixture {

void writeFile(const fs::path &path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are handed to the
    // system before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void rewriteKeepingTime(const fs::path &path, std::string_view bytes)
{
    // Must be read before the write, which sets a new time.
    const fs::file_time_type time = fs::last_write_time(path);
    writeFile(path, bytes);
    fs::last_write_time(path, time);
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    writeFile(fs::path(QFile::encodeName(path).toStdString()),
              std::string_view(bytes.constData(), size_t(bytes.size())));
}

QByteArray readFile(const QString &path)
{
    return QByteArray::fromStdString(readFile(fs::path(QFile::encodeName(path).toStdString())));
}

fs::path makeSidecar(const fs::path &session, int files)
{
    const fs::path folder = session / "CaptureOne";
    // The sizes differ by one byte, so files can be told apart by size: three files have 100, 101
    // and 102 bytes, 303 in all.
    for (int i = 0; i < files; ++i)
        writeFile(folder / "Cache" / ("f" + std::to_string(i) + ".cot"), std::string(100 + i, 'x'));
    return folder;
}

fs::path makePreviewsAndSettings(const fs::path &session)
{
    const fs::path folder = session / "CaptureOne";
    for (int i = 0; i < 3; ++i) {
        std::string preview(100'000, '\0');
        // Fills whole 4-byte numbers: 100,000 / 4 = 25,000 of them cover the preview exactly. A
        // size that is not a multiple of 4 would leave zeros at the end.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(preview.data()), preview.size() / 4);
        writeFile(folder / "Cache" / ("p" + std::to_string(i) + ".cop"), preview);
        std::string settings = "<?xml version=\"1.0\"?>\n<settings>\n";
        for (int line = 0; line < 100; ++line)
            settings +=
                "  <value name=\"Exposure" + std::to_string(line) + "\">" + std::to_string(line * i) + "</value>\n";
        writeFile(folder / "Settings" / ("s" + std::to_string(i) + ".cos"), settings + "</settings>\n");
    }
    return folder;
}

QStringList zipMethods(const fs::path &zip)
{
    QProcess zipinfo;
    zipinfo.start("/usr/bin/zipinfo", {"-s", QString::fromStdString(zip.native())});
    zipinfo.waitForFinished();
    QStringList methods;
    // "-rw-r--r--  3.0 unx   100000 bx stor 26-Dec-16 21:21 CaptureOne/Cache/p0.cop"
    for (const QString &line : QString::fromUtf8(zipinfo.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // The dot in the second field (the "3.0" above) tells an entry from a summary line, which
        // can have nine words too. Folders start with "d" and are left out. The name is everything
        // from the ninth field on, joined again because it may hold spaces; a run of several
        // spaces comes back as one.
        if (fields.size() >= 9 && !fields[0].startsWith(u'd') && fields[1].contains(u'.'))
            methods << fields.mid(8).join(u' ') + u' ' + fields[5];
    }
    methods.sort();
    return methods;
}

namespace {

// Runs `zip -q -r -y CaptureOne.zip NAMES...` in session/.
std::string zipInSession(const fs::path &session, const QStringList &names)
{
    QProcess zip;
    // Names are given relative to the session, so the zip's entries start at "CaptureOne/".
    zip.setWorkingDirectory(QString::fromStdString(session.native()));
    zip.start("/usr/bin/zip", QStringList{"-q", "-r", "-y", "CaptureOne.zip"} + names);
    // Waits up to two minutes. This is also false when the tool could not be started.
    if (!zip.waitForFinished(120000))
        return "zip did not finish";
    const QByteArray errors = zip.readAllStandardError() + zip.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash is checked for first.
    if (zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0)
        return "zip failed: " + errors.toStdString();
    return {};
}

} // namespace

std::string zipSidecar(const fs::path &session) { return zipInSession(session, {"CaptureOne"}); }

// Mirrors the sidecar's tree under __MACOSX, zips both and removes the mirror. The header's
// length, 26, is passed explicitly because its first byte is zero, where a plain C string would
// end.
std::string zipSidecarAsAMacDoes(const fs::path &session)
{
    // An AppleDouble header: magic, version, filler.
    static const std::string appleDouble("\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        \x00\x00", 26);
    const fs::path mac = session / "__MACOSX";
    for (const auto &entry : fs::recursive_directory_iterator(session / "CaptureOne")) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = entry.path().lexically_relative(session);
        // CaptureOne/Cache/f0.cot gets __MACOSX/CaptureOne/Cache/._f0.cot. The mirror lies outside
        // the folder being walked, so the walk never meets the new files.
        writeFile(mac / relative.parent_path() / ("._" + relative.filename().native()), appleDouble);
    }
    const std::string errors = zipInSession(session, {"CaptureOne", "__MACOSX"});
    // Runs whether or not zip succeeded, so the mirror does not stay in the session.
    fs::remove_all(mac);
    return errors;
}

QStringList listing(const fs::path &folder)
{
    QStringList names;
    for (const auto &entry : fs::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().native());
    // A directory iterator gives names in no set order; sorting makes lists comparable.
    names.sort();
    return names;
}

std::vector<std::string> zipScratchFiles(const std::filesystem::path &session)
{
    const auto isScratch = [](const std::string &name) {
        // "ziAb12Cd" fits. The unsigned char matters: isalnum is undefined for negative values,
        // which bytes above 0x7F can be in a plain char.
        return name.size() == 8 && name.starts_with("zi")
               && std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return std::isalnum(c); });
    };
    std::vector<std::string> found;
    std::error_code error;
    // With an error code, a folder that can't be opened gives no entries instead of throwing.
    for (const auto &entry : std::filesystem::directory_iterator(session, error)) {
        const std::string name = entry.path().filename().native();
        if (isScratch(name))
            found.push_back(name);
        // Looks one level into a work folder; what it finds there is listed with that folder's
        // name in front.
        if (name.starts_with(".CaptureOne-zip-") && entry.is_directory(error))
            for (const auto &inside : std::filesystem::directory_iterator(entry.path(), error))
                if (isScratch(inside.path().filename().native()))
                    found.push_back(name + "/" + inside.path().filename().native());
    }
    return found;
}

QString keyValue(const QString &path, const QString &key)
{
    for (const QString &line : QString::fromUtf8(readFile(path)).split('\n'))
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return {};
}

std::filesystem::path toPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList logTexts(const QByteArray &log)
{
    QStringList lines;
    // The timestamp ends at the first double space. Only that one is cut, so an indented line
    // keeps its own indent, which logBlocks relies on.
    for (const QString &line : QString::fromUtf8(log).split('\n', Qt::SkipEmptyParts))
        lines << line.mid(line.indexOf("  ") + 2);
    return lines;
}

bool zipIsSound(const std::filesystem::path &zip)
{
    QProcess unzip;
    unzip.start("/usr/bin/unzip", {"-tq", QString::fromStdString(zip)});
    // waitForFinished gives up after its default 30 seconds, and the zip then counts as unsound.
    return unzip.waitForFinished() && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

QList<QStringList> logBlocks(const QStringList &texts)
{
    QList<QStringList> blocks;
    for (const QString &text : texts) {
        // A line starting with "[" opens a block. Indented lines before the first head are
        // dropped; one that follows a line of the run's own still joins the last block.
        if (text.startsWith('['))
            blocks.append({text});
        else if (text.startsWith("  ") && !blocks.isEmpty())
            blocks.last() << text;
    }
    return blocks;
}

} // namespace Fixture
