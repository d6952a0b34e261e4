# The Debian package, made by scripts/package (cpack -G DEB in a release build
# configured with CMAKE_INSTALL_PREFIX=/usr).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Tolvane developers <${TOLVANE_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "zip and restore Capture One sidecar folders in place")
set(CPACK_PACKAGE_DESCRIPTION [[
Capture One keeps a CaptureOne folder beside the photos of every session:
previews, settings and thumbnails, often thousands of small files that make
backups, syncing and copying slow. Tolvane replaces every CaptureOne folder
under a chosen folder by a single CaptureOne.zip in the same place, and
restores the folders from the zips when they are needed again.

A folder is removed only after its zip has been written, tested and compared
file by file with it; an item that fails or is cancelled keeps its folder.
The originals can be deleted, moved to the Trash or kept.

The package holds the Tolvane window and tolvane-cli, which does the same
work from a terminal, over ssh or from a scheduled job.]])
# The Exec= of the D-Bus service file names the program under this prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tools it runs: the archivers, and xdg-email for the diagnostics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zip, unzip, xdg-utils")
# Qt's own texts (standard buttons, the folder panel) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sound-theme-freedesktop, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# No maintainer scripts: dpkg's file triggers (desktop-file-utils,
# hicolor-icon-theme, man-db) refresh the menus, icon caches and man index.

include(CPack)
