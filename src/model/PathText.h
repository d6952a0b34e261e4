#pragma once

#include <QString>

#include <filesystem>
#include <system_error>

// A path as people read it. Bytes that are not UTF-8 show as U+FFFD; the
// path itself is never rebuilt from this text.
inline QString pathText(const std::filesystem::path &path) { return QString::fromStdString(path.native()); }

// A path given on a command line or in settings, from the working folder as
// whoever wrote it meant; as written when the working folder is gone.
inline std::filesystem::path absolutePath(const std::filesystem::path &path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}
