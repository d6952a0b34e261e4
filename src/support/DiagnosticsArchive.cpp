/*
 * Builds a zip with an about text, the activity logs and recent crash reports, and returns its
 * path. The contents are collected in a dated folder inside a private working folder, which is
 * then zipped by the external tool. The about text, the logs and the zip itself are required, and
 * their failure throws; crash reports and the clearing of old working folders are best effort. The
 * working folder outlives the call, since the zip in it is still to be handed over, and a later
 * call removes it.
 */
#include "support/DiagnosticsArchive.h"

#include "core/Failure.h"
#include "core/Names.h"
#include "core/SystemError.h"
#include "engine/ToolOutput.h"
#include "engine/ZipRun.h"
#include "platform/CrashHandler.h"
#include "support/ActivityLog.h"
#include "support/AppVersion.h"
#include "support/Diagnostics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace DiagnosticsArchive {
namespace {

// Age is tested first, then the count: of eight reports from the last 30 days the newest five are
// kept.
constexpr auto crashReportAge = std::chrono::days(30);
constexpr std::size_t crashReportLimit = 5;

fs::path toPath(const QString &path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString aboutText(const std::optional<QString> &report)
{
    QStringList lines{QStringLiteral("Tolvane ") + AppVersion::full(), Diagnostics::systemSummary(),
                      QStringLiteral("Created ")
                          + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)};
    if (report)
        lines << QString() << QStringLiteral("Last run:") << *report;
    return lines.join(u'\n');
}

// A new file in a folder of our own: nothing to replace atomically, and the
// system's error when it fails.
void writeAbout(const fs::path &path, const std::optional<QString> &report)
{
    const QByteArray text = aboutText(report).toUtf8();
    // O_EXCL makes an existing file or link of that name an error. Privacy comes from the 0700
    // working folder above, not from this mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw SystemError(errno, path);
    for (qsizetype written = 0; written < text.size();) {
        // A write may take only part: if 120 of 300 bytes are taken, the next one starts at 120
        // with 180 to go. An interrupted call counts as zero bytes and is tried again.
        const ssize_t count = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (count < 0 && errno != EINTR) {
            // Saved first, as close() can overwrite errno.
            const int error = errno;
            ::close(fd);
            throw SystemError(error, path);
        }
        written += std::max<ssize_t>(count, 0);
    }
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0)
        throw SystemError(errno, path);
}

// A folder that already exists is no error here.
void createFolder(const fs::path &path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        throw SystemError(error.value(), path);
}

// Ours by name and owner, and a day old: the mail composer or the file
// manager has long taken what was handed to it.
void removeEarlierWorkingFolders(const fs::path &temporary)
{
    std::error_code error;
    for (fs::directory_iterator it(temporary, error), end; !error && it != end; it.increment(error)) {
        struct stat status;
        const std::string name = it->path().filename().native();
        // lstat looks at the entry itself, so a link with a matching name is not taken for a
        // folder and stays.
        if (name.starts_with("TolvaneDiagnostics-") && ::lstat(it->path().c_str(), &status) == 0
            && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
            && status.st_mtime < ::time(nullptr) - 24 * 60 * 60) {
            // What can't be removed is left, and the new archive is made all the same.
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

void copyInto(const fs::path &file, const fs::path &folder)
{
    std::error_code error;
    fs::copy_file(file, folder / file.filename(), error);
    if (error)
        throw SystemError(error.value(), file);
}

void zipFolder(const fs::path &workingFolder, const fs::path &folderName, const fs::path &zipName)
{
    // The names are relative to the working folder, so the entries start at the dated folder and
    // the temporary path stays out of the zip.
    ZipRun zip(Names::zipTool, workingFolder, {"-r", "-q", zipName.string(), folderName.string()}, {});
    // An empty stop token can never ask for a stop, so the tool runs to its end.
    const ZipRun::Result result = zip.run(std::stop_token());
    if (result.status != 0)
        throw Zipper::Failure(ToolOutput::message("zip", result));
}

} // namespace

// Newest first, and empty when the report folder is missing or can't be opened.
std::vector<fs::path> recentCrashReports()
{
    struct Report {
        fs::path path;
        fs::file_time_type modified;
    };
    const fs::file_time_type oldest = fs::file_time_type::clock::now() - crashReportAge;
    std::vector<Report> reports;
    std::error_code error;
    for (fs::directory_iterator entries(toPath(CrashHandler::reportDirectory()), error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::path &path = entries->path();
        if (!path.filename().string().starts_with("Tolvane"))
            continue;
        // Kept apart from the loop's own error, so one unreadable report is skipped without ending
        // the listing.
        std::error_code unreadable;
        const fs::file_time_type modified = fs::last_write_time(path, unreadable);
        if (!unreadable && modified > oldest)
            reports.push_back({path, modified});
    }
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Report &a, const Report &b) { return a.modified > b.modified; });
    std::vector<fs::path> newest;
    for (std::size_t i = 0; i < reports.size() && i < crashReportLimit; ++i)
        newest.push_back(reports[i].path);
    return newest;
}

fs::path make(const std::optional<QString> &report)
{
    // The date is in UTC, while the about text gives local time, so near midnight the two can
    // differ by a day.
    const QString date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    const fs::path name = toPath(QStringLiteral("Tolvane Diagnostics ") + date);
    // A fresh UUID keeps two archives made on the same day apart.
    const fs::path workingFolder =
        toPath(QDir::tempPath())
        / toPath(QStringLiteral("TolvaneDiagnostics-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const fs::path folder = workingFolder / name;
    fs::path zipName = name;
    zipName += ".zip";

    // Logs and reports are the user's own: the working folder in the shared
    // temporary folder is private, and those of earlier hand-offs go.
    removeEarlierWorkingFolders(workingFolder.parent_path());
    // Plain mkdir, unlike createFolder, fails when the folder exists and makes it private from the
    // start.
    if (::mkdir(workingFolder.c_str(), 0700) != 0)
        throw SystemError(errno, workingFolder);
    createFolder(folder);
    writeAbout(folder / "About.txt", report);

    ActivityLog &log = ActivityLog::shared();
    // Lines still queued must reach the file before it is copied.
    log.drain();
    // Either log may be missing, the previous one until the first rotation. One that exists but
    // can't be copied ends the whole call.
    for (const QString &file : {log.previousFile(), log.file()}) {
        const fs::path path = toPath(file);
        if (std::error_code missing; fs::exists(path, missing))
            copyInto(path, folder);
    }

    if (const std::vector<fs::path> crashReports = recentCrashReports(); !crashReports.empty()) {
        const fs::path crashFolder = folder / "Crash Reports";
        createFolder(crashFolder);
        for (const fs::path &crashReport : crashReports) {
            std::error_code ignored; // a report that cannot be copied is left out
            fs::copy_file(crashReport, crashFolder / crashReport.filename(), ignored);
        }
    }

    // The zip is written beside the folder it packs, so it can't include itself.
    zipFolder(workingFolder, name, zipName);
    ::chmod((workingFolder / zipName).c_str(), 0600);
    return workingFolder / zipName;
}

} // namespace DiagnosticsArchive
