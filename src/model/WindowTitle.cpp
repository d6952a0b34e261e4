#include "model/WindowTitle.h"

#include "model/PathText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace WindowTitle {

QString of(const std::optional<std::filesystem::path> &root, std::optional<double> progress)
{
    if (!root)
        return QStringLiteral("Tolvane");
    // "/" has no last component: the path stands for itself
    const QString folder = pathText(root->has_filename() ? root->filename() : *root);
    if (!progress)
        return QCoreApplication::translate("WindowTitle", "%1 — Tolvane").arg(folder);
    // a whole percent, 100 only once all is done
    const int percent = std::clamp(int(std::floor(*progress * 100)), 0, 100);
    return QCoreApplication::translate("WindowTitle", "%1 % — %2 — Tolvane").arg(percent).arg(folder);
}

} // namespace WindowTitle
