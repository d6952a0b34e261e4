#pragma once

#include <QString>

// The desktop's file manager, for the window's "Show in File Manager".
// Where no program takes the folder, an alert over the active window says
// so and names the path, so the person can go there themselves.
namespace FileManager {

// Shows the file or folder selected; without a file manager on the session
// bus, opens the folder that holds it.
void showItem(const QString &path);

void openFolder(const QString &folder);

} // namespace FileManager
