#include "app/FileManager.h"

#include "platform/Reveal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace FileManager {

void showItem(const QString &path)
{
    if (!Reveal::showItem(path))
        openFolder(QFileInfo(path).absolutePath());
}

void openFolder(const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

} // namespace FileManager
