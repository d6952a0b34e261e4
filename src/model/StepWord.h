#pragma once

#include "core/AppModelTypes.h"
#include "core/ItemStatus.h"

#include <QString>

// The log's word for what an item of a run in this mode is doing: zipping, checking, …
QString stepWord(AppModelTypes::Mode mode, const ItemStatus &status);
