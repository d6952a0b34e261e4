#pragma once

class AppModel;
class MainWindow;
class Updater;

// The window's menu bar: File (Choose Folder…, Quit) and Help (Send
// Diagnostics…, Show Log in File Manager, Check for Updates…, About Tolvane).
// No command has a keyboard shortcut; Alt with the underlined letter opens a menu.
void addMenus(MainWindow &window, AppModel &model, Updater &updater);
