#pragma once

#include <QString>

#include <filesystem>
#include <optional>

// The window's title, which the task switcher shows: where the window is,
// and how far a run has got.
namespace WindowTitle {

// "Tolvane", "Photos 2024 — Tolvane", during a run "42 % — Photos 2024 — Tolvane".
// progress: the run's, 0 to 1, while one is under way.
QString of(const std::optional<std::filesystem::path> &root, std::optional<double> progress);

} // namespace WindowTitle
