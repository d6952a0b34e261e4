#pragma once

#include <QString>

#include <filesystem>

// A path as people read it. Bytes that are not UTF-8 show as U+FFFD; the
// path itself is never rebuilt from this text.
inline QString pathText(const std::filesystem::path &path) { return QString::fromStdString(path.native()); }
