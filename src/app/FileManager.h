#pragma once

#include <QString>

// The desktop's file manager, for the window's "Show in File Manager".
namespace FileManager {

// Shows the file or folder selected; without a file manager on the session
// bus, opens the folder that holds it.
void showItem(const QString &path);

void openFolder(const QString &folder);

} // namespace FileManager
