#include "cli/Terminal.h"

#include "cli/CliOptions.h"
#include "support/OneLine.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The status line is cut to the terminal's width, so it never wraps and can
// be redrawn with a carriage return.
int columns(std::FILE *stream)
{
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// A dumb terminal (an editor's shell buffer) shows the status line's escapes as litter.
bool takesEscapes(int fd)
{
    const char *term = std::getenv("TERM");
    return ::isatty(fd) == 1 && term && *term && std::string_view(term) != "dumb";
}

// True when fd was closed and now holds /dev/null.
bool holdOpen(int fd)
{
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return true;
}

} // namespace

Terminal::Terminal()
{
    holdOpen(STDIN_FILENO);
    outputClosed_ = holdOpen(STDOUT_FILENO);
    holdOpen(STDERR_FILENO);
    outputIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
    attended_ = outputIsTerminal_ || ::isatty(STDIN_FILENO) == 1 || ::isatty(STDERR_FILENO) == 1;
    // Progress shows where a person watches, also when the output goes to a file.
    if (takesEscapes(STDERR_FILENO))
        statusStream_ = stderr;
    else if (takesEscapes(STDOUT_FILENO))
        statusStream_ = stdout;
}

void Terminal::line(const QString &text)
{
    clearStatus();
    put(stdout, oneLine(text).toUtf8() + '\n');
}

void Terminal::status(const QString &text)
{
    if (!statusStream_)
        return;
    QString shown = oneLine(text);
    const int width = columns(statusStream_) - 1;
    if (shown.size() > width)
        shown = shown.left(std::max(0, width - 1)) + QChar(0x2026);
    put(statusStream_, "\r\033[K" + shown.toUtf8());
    statusShown_ = true;
}

void Terminal::error(const QString &text)
{
    clearStatus();
    put(stderr, oneLine(text).toUtf8() + '\n');
}

int Terminal::settle(int status)
{
    if (outputError_ == 0)
        return status;
    error(cliError(QCoreApplication::translate("Terminal", "couldn't write to standard output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(outputError_)))));
    return status == 0 ? 1 : status;
}

void Terminal::clearStatus()
{
    if (!statusShown_)
        return;
    put(statusStream_, "\r\033[K");
    statusShown_ = false;
}

void Terminal::put(std::FILE *stream, const QByteArray &bytes)
{
    if (stream == stdout && outputClosed_) {
        outputError_ = outputError_ ? outputError_ : EBADF;
        return;
    }
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
                         && std::fflush(stream) == 0;
    if (!written && stream == stdout && outputError_ == 0)
        outputError_ = errno ? errno : EIO;
    std::clearerr(stream);
}
