#include "engine/ToolOutput.h"

#include <QString>

#include <algorithm>

namespace ToolOutput {
namespace {

std::string exitedWith(std::string_view tool, int status)
{
    return std::string(tool) + " exited with code " + std::to_string(status);
}

} // namespace

std::string message(std::string_view tool, const ZipRun::Result &result)
{
    const auto &lines = result.messages;
    const auto mentionsError = [](const std::string &line) {
        return QString::fromUtf8(line).contains(u"error", Qt::CaseInsensitive);
    };
    if (const auto found = std::find_if(lines.rbegin(), lines.rend(), mentionsError); found != lines.rend())
        return *found;
    return lastLine(tool, result);
}

std::string lastLine(std::string_view tool, const ZipRun::Result &result)
{
    return result.messages.empty() ? exitedWith(tool, result.status) : result.messages.back();
}

} // namespace ToolOutput
