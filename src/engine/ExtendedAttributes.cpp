#include "engine/ExtendedAttributes.h"

#include "core/SystemError.h"

#include <acl/libacl.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace ExtendedAttributes {

std::optional<std::string> firstUnkept(const char *path)
{
    // Most items have none, the rest a few short names: one call for either.
    std::array<char, 1024> buffer;
    std::string larger;
    const char *names = buffer.data();
    ssize_t length = ::llistxattr(path, buffer.data(), buffer.size());
    while (length < 0 && errno == ERANGE) {
        length = ::llistxattr(path, nullptr, 0);
        if (length <= 0)
            break;
        larger.resize(std::size_t(length));
        length = ::llistxattr(path, larger.data(), larger.size());
        names = larger.data();
    }
    if (length < 0) {
        // A volume without them keeps none; an item gone since the walk is
        // the record's to find.
        const int error = errno;
        if (error == ENOTSUP || error == ENOSYS || error == ENOENT)
            return std::nullopt;
        throw SystemError(error, std::filesystem::path(path));
    }
    std::optional<bool> aclBeyondMode;
    for (std::string_view rest(names, std::size_t(length)); !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('\0'));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        if (name.starts_with("security."))
            continue;
        if (name == "system.posix_acl_access" || name == "system.posix_acl_default") {
            // A named user or group, a mask or a default ACL is more than
            // the mode bits say.
            if (!aclBeyondMode) {
                const int extended = ::acl_extended_file_nofollow(path);
                if (const int error = errno; extended < 0 && error != ENOENT)
                    throw SystemError(error, std::filesystem::path(path));
                aclBeyondMode = extended > 0;
            }
            if (!*aclBeyondMode)
                continue;
        }
        return std::string(name);
    }
    return std::nullopt;
}

} // namespace ExtendedAttributes
