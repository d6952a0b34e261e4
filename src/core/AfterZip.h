#pragma once

#include "core/AppModelTypes.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// What becomes of a source once its result has been verified.
// `delete_` because `delete` is a keyword; its raw value is "delete".
enum class AfterZip { delete_, trash, keep };

namespace AfterZipValues {
inline constexpr std::array all{AfterZip::delete_, AfterZip::trash, AfterZip::keep};
}

QString rawValue(AfterZip after);
std::optional<AfterZip> afterZipFromRaw(QStringView raw);
// The after-action picker's text for the given mode: in English, as the log
// writes it, and in the user's language.
QString label(AfterZip after, AppModelTypes::Mode mode);
QString shownLabel(AfterZip after, AppModelTypes::Mode mode);
