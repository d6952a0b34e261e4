#include "platform/Trash.h"

#include "core/SystemError.h"

#include <gio/gio.h>

#include <cerrno>
#include <string>

namespace {

// Callers tell errors apart by errno, so GIO's codes are mapped back to the
// errno they usually stand for.
int errnoFor(const GError *error)
{
    if (error->domain != G_IO_ERROR)
        return EIO;
    switch (error->code) {
    case G_IO_ERROR_NOT_FOUND: return ENOENT;
    case G_IO_ERROR_EXISTS: return EEXIST;
    case G_IO_ERROR_IS_DIRECTORY: return EISDIR;
    case G_IO_ERROR_NOT_DIRECTORY: return ENOTDIR;
    case G_IO_ERROR_NOT_EMPTY: return ENOTEMPTY;
    case G_IO_ERROR_FILENAME_TOO_LONG: return ENAMETOOLONG;
    case G_IO_ERROR_NO_SPACE: return ENOSPC;
    case G_IO_ERROR_PERMISSION_DENIED: return EACCES;
    case G_IO_ERROR_NOT_SUPPORTED: return ENOTSUP;
    case G_IO_ERROR_READ_ONLY: return EROFS;
    case G_IO_ERROR_BUSY: return EBUSY;
    default: return EIO;
    }
}

} // namespace

namespace Trash {

void moveToTrash(const std::filesystem::path &item)
{
    // From the path's bytes, so that names that are not UTF-8 reach the trash unchanged.
    g_autoptr(GFile) file = g_file_new_for_path(item.c_str());
    g_autoptr(GError) error = nullptr;
    if (!g_file_trash(file, nullptr, &error))
        throw SystemError(errnoFor(error), std::string(error->message));
}

bool canTrash(const std::filesystem::path &item)
{
    g_autoptr(GFile) file = g_file_new_for_path(item.c_str());
    g_autoptr(GFileInfo) info = g_file_query_info(file, G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH,
                                                  G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    return info && g_file_info_get_attribute_boolean(info, G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH);
}

} // namespace Trash
