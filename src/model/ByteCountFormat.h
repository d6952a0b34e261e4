#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// Sizes and counts as the desktop shows them: decimal units (1 KB = 1000
// bytes), "Zero KB" for nothing, "999 bytes", "1 KB", "48.3 GB", with the
// locale's decimal separator.
// In English, as the log writes them.
QString byteCountText(std::int64_t bytes, const QLocale &locale = QLocale());
// In the user's language, where a person reads them.
QString shownByteCount(std::int64_t bytes, const QLocale &locale = QLocale());
// A file count with the locale's digit grouping ("20,000").
QString fileCountText(std::int64_t count, const QLocale &locale = QLocale());
