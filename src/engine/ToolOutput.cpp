/*
 * Picks one line of a run's kept output to show the user, message falling back to lastLine, and
 * that to the exit code when no line was kept.
 */
#include "engine/ToolOutput.h"

#include <QString>

#include <algorithm>

namespace ToolOutput {
namespace {

Phrase exitedWith(std::string_view tool, int status)
{
    return Phrase(QT_TRANSLATE_NOOP("Failure", "%1 exited with code %2"), {std::string(tool), std::to_string(status)});
}

} // namespace

Phrase message(std::string_view tool, const ZipRun::Result &result)
{
    const auto &lines = result.messages;
    const auto mentionsError = [](const std::string &line) {
        return QString::fromUtf8(line).contains(u"error", Qt::CaseInsensitive);
    };
    // Searched from the back: of "error: a", "Error: b" and "done", it is "Error: b" that is
    // shown.
    if (const auto found = std::find_if(lines.rbegin(), lines.rend(), mentionsError); found != lines.rend())
        return Phrase::verbatim(*found);
    return lastLine(tool, result);
}

Phrase lastLine(std::string_view tool, const ZipRun::Result &result)
{
    return result.messages.empty() ? exitedWith(tool, result.status) : Phrase::verbatim(result.messages.back());
}

} // namespace ToolOutput
