#pragma once

class AppModel;
class MainWindow;
class Updater;

// The window's menu bar: File (Choose Folder…, Rescan, Check Zips, Quit) and Help (Send
// Diagnostics…, Show Log in File Manager, Check for Updates…, About Tolvane).
// The desktop's keys: Ctrl+O, F5 or Ctrl+R, Ctrl+Q; every item has its Alt letter.
void addMenus(MainWindow &window, AppModel &model, Updater &updater);
