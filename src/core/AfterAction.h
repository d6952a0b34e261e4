#pragma once

#include "core/AppModelTypes.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// What becomes of a source once its result has been verified.
// `delete_` because `delete` is a keyword; its raw value is "delete".
enum class AfterAction { delete_, trash, keep };

namespace AfterActionValues {
inline constexpr std::array all{AfterAction::delete_, AfterAction::trash, AfterAction::keep};
}

QString rawValue(AfterAction after);
std::optional<AfterAction> afterActionFromRaw(QStringView raw);
// The after-action picker's text for the given mode: in English, as the log
// writes it, and in the user's language.
QString label(AfterAction after, AppModelTypes::Mode mode);
QString shownLabel(AfterAction after, AppModelTypes::Mode mode);
