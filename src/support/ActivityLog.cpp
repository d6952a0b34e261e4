#include "support/ActivityLog.h"

#include "platform/AppLocations.h"
#include "support/OneLine.h"
#include "support/SupportLogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString timestamp(const QDateTime &now)
{
    QString text = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = now.offsetFromUtc();
    if (offset == 0)
        return text + QLatin1Char('Z');
    const int minutes = std::abs(offset) / 60;
    return text + QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// An installed binary logs into the user's state folder; one run from its
// build tree keeps out of it, in a folder of the user's own: the runtime
// folder's, else one in {tmp} named for the user.
QString logDirectory()
{
    if (AppLocations::runsInstalled())
        return AppLocations::stateFolder();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/Tolvane Logs");
    return QDir::tempPath() + QStringLiteral("/Tolvane Logs-%1").arg(::geteuid());
}

// Makes the folder (0700) when missing; true when it is a folder of ours,
// closed to others, as the log holds full paths. In a shared {tmp} another
// user could have made it first, or left a link there.
bool ownFolder(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // One an earlier version made open to all.
    return (info.st_mode & 077) == 0 || ::chmod(native.constData(), info.st_mode & 0700) == 0;
}

} // namespace

ActivityLog &ActivityLog::shared()
{
    static ActivityLog log(logDirectory());
    return log;
}

ActivityLog::ActivityLog(QString directory)
    : directory_(std::move(directory)), file_(directory_ + QStringLiteral("/Tolvane.log")),
      previousFile_(directory_ + QStringLiteral("/Tolvane.1.log"))
{
    queue_.setMaxThreadCount(1); // one thread keeps the lines in call order
}

ActivityLog::~ActivityLog() { drain(); }

void ActivityLog::log(const QString &text) { log(text, QDateTime::currentDateTime()); }

void ActivityLog::log(const QString &text, const QDateTime &at)
{
    const QByteArray line = (timestamp(at) + QStringLiteral("  ") + oneLine(text) + QLatin1Char('\n')).toUtf8();
    queue_.start([this, line] { append(line); });
}

void ActivityLog::drain() { queue_.waitForDone(); }

void ActivityLog::append(const QByteArray &line)
{
    const QFileInfo info(file_);
    if (info.exists() && info.size() > rotationSize) {
        qCDebug(lcSupport) << "the activity log is rotated at" << info.size() << "bytes";
        QFile::remove(previousFile_);
        QFile::rename(file_, previousFile_);
    }
    if (!ownFolder(directory_)) {
        qCDebug(lcSupport) << "line not logged: the log folder is not a private folder of ours:" << directory_;
        return;
    }
    // Readable by the user alone, whatever the umask.
    const int fd =
        ::open(QFile::encodeName(file_).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    QFile file;
    if (file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        file.write(line);
    else
        ::close(fd);
}
