/*
 * Builds hidden work names and recognises them again; make and matches must agree on the order of
 * the parts and the letter case of the UUID, or a name made here would not be matched.
 */
#include "engine/TemporaryName.h"

#include <QUuid>

namespace TemporaryName {
namespace {

bool isUuidText(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // Dashes part the digits into groups of 8, 4, 4, 4 and 12; lower-case digits fail, as make
        // upper-cases them.
        const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

std::string make(const std::string &name, std::string_view marker, std::string_view extension)
{
    const std::string uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    std::string result;
    result.reserve(1 + name.size() + marker.size() + uuid.size() + extension.size());
    result.append(".").append(name).append(marker).append(uuid).append(extension);
    return result;
}

bool matches(std::string_view candidate, std::string_view name, std::string_view marker, std::string_view extension)
{
    if (!candidate.starts_with('.'))
        return false;
    candidate.remove_prefix(1);
    if (!candidate.starts_with(name))
        return false;
    candidate.remove_prefix(name.size());
    // The size test keeps marker and extension from sharing characters: with "-a-" and "-", a rest
    // of "-a-" passes both other tests, yet has nothing left for remove_suffix to take.
    if (candidate.size() < marker.size() + extension.size() || !candidate.starts_with(marker)
        || !candidate.ends_with(extension))
        return false;
    candidate.remove_prefix(marker.size());
    candidate.remove_suffix(extension.size());
    return isUuidText(candidate);
}

} // namespace TemporaryName
