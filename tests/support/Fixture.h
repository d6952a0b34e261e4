#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The helpers every test file shares: real files in real folders and zips
// made by the real zip tool. The model's own are in ModelFixture.h.
namespace Fixture {

// Creates the parent folders as needed and replaces what was there.
void writeFile(const std::filesystem::path &path, std::string_view bytes);
// Empty when the file cannot be read.
std::string readFile(const std::filesystem::path &path);
// Rewrites the file in place and puts its modification time back, as a
// careless tool or a bad copy leaves it: only its change time tells.
void rewriteKeepingTime(const std::filesystem::path &path, std::string_view bytes);
// The same for Qt's paths and bytes.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// session/CaptureOne with `files` small files Cache/f{i}.cot of 100 + i
// bytes; returns the folder.
std::filesystem::path makeSidecar(const std::filesystem::path &session, int files = 3);

// session/CaptureOne as a session leaves it: previews Cache/p{i}.cop of
// random bytes, which deflate can't shrink, and settings Settings/s{i}.cos
// of XML, which it can; returns the folder.
std::filesystem::path makePreviewsAndSettings(const std::filesystem::path &session);

// Each file entry of a zip with its compression method as zipinfo names it
// ("stor", "defN", …): "CaptureOne/Cache/p0.cop stor".
QStringList zipMethods(const std::filesystem::path &zip);

// Runs `zip -q -r -y CaptureOne.zip CaptureOne` in session/, as the zipper's
// command line does; returns zip's error output, empty on success.
std::string zipSidecar(const std::filesystem::path &session);
// The same as a Mac's Finder compresses it: beside CaptureOne, the zip holds
// __MACOSX/CaptureOne with an AppleDouble file (._name) for each file.
std::string zipSidecarAsAMacDoes(const std::filesystem::path &session);

// The zip tool's scratch files ("zi" and six letters or digits) in the
// session folder and in the work folders of ours beside it, relative to
// the session folder: what a tool killed mid-write leaves.
std::vector<std::string> zipScratchFiles(const std::filesystem::path &session);

// The names in a folder, hidden ones too, sorted.
QStringList listing(const std::filesystem::path &folder);

// The value of KEY=value in a desktop entry, a D-Bus service or a systemd
// unit; the first one where the key comes more than once.
QString keyValue(const QString &path, const QString &key);

// A Qt path as the file system's bytes.
std::filesystem::path toPath(const QString &path);

// A log's texts, without their timestamps.
QStringList logTexts(const QByteArray &log);
// Whether the real unzip tests the zip clean.
bool zipIsSound(const std::filesystem::path &zip);
// A run's item blocks in the log's texts, in the order written: each head
// ("[3/12] …") with the indented lines after it. Lines of the run's own
// between them ("Cancel requested") are left out.
QList<QStringList> logBlocks(const QStringList &texts);

} // namespace Fixture
