#pragma once

#include <QString>

// Where Tolvane keeps its own files.
namespace AppLocations {

// A binary anywhere outside the build tree it was made in counts as installed
// (a package, `cmake --install` to any prefix, a copied binary).
bool runsInstalled();

// $XDG_STATE_HOME/Tolvane; a relative or empty XDG_STATE_HOME is ignored, as
// the XDG base directories intend, for ~/.local/state/Tolvane.
QString stateFolder();

} // namespace AppLocations
