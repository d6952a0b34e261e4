#pragma once

#include <filesystem>
#include <string_view>

// Moves an item that must not be lost out of Tolvane's way, to a name a
// person sees beside `as`, the name it stood for: "{name} ({label})
// {extension}", then "… ({label} 2)…" and on while taken. Returns where it
// went; throws SystemError.
std::filesystem::path keepUnderVisibleName(const std::filesystem::path &item, const std::filesystem::path &as,
                                           std::string_view label);
