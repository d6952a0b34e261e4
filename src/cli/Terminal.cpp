#include "cli/Terminal.h"

#include <cstdlib>
#include <string_view>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The status line is cut to the terminal's width, so it never wraps and can
// be redrawn with a carriage return.
int columns()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// A terminal that can take the status line's escapes: a dumb one (an
// editor's shell buffer) shows them as litter.
bool takesEscapes()
{
    const char *term = std::getenv("TERM");
    return ::isatty(STDOUT_FILENO) == 1 && term && *term && std::string_view(term) != "dumb";
}

} // namespace

Terminal::Terminal() : interactive_(takesEscapes()) {}

void Terminal::line(const QString &text)
{
    clearStatus();
    put(stdout, text.toUtf8() + '\n');
}

void Terminal::status(const QString &text)
{
    if (!interactive_)
        return;
    QString shown = text;
    const int width = columns() - 1;
    if (shown.size() > width)
        shown = shown.left(std::max(0, width - 1)) + QChar(0x2026);
    put(stdout, "\r\033[K" + shown.toUtf8());
    statusShown_ = true;
}

void Terminal::error(const QString &text)
{
    clearStatus();
    put(stderr, text.toUtf8() + '\n');
}

void Terminal::clearStatus()
{
    if (!statusShown_)
        return;
    put(stdout, "\r\033[K");
    statusShown_ = false;
}

void Terminal::put(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
