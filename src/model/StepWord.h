#pragma once

#include "core/ItemStatus.h"
#include "core/SidecarItem.h"

#include <QString>

// The log's word for what an item is doing: zipping, checking, …
QString stepWord(const SidecarItem &item, const ItemStatus &status);
