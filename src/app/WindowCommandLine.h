#pragma once

#include <optional>

// What the window's command line asks for before any window opens: the
// help, the version, or arguments refused. Answered without a display.
namespace WindowCommandLine {

// Prints the help or the version, or the sentence refusing the arguments,
// and gives the exit status; none when the window is to open.
std::optional<int> answer(int argc, char **argv);

} // namespace WindowCommandLine
