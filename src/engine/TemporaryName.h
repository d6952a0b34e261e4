#pragma once

#include <string>
#include <string_view>

// Work in progress lies hidden beside its target under a name nobody else
// will pick: "." + name + marker + a fresh upper-case UUID + extension,
// e.g. ".CaptureOne-zip-0F1E…C3.zip" or ".CaptureOne-unzip-0F1E…C3".
namespace TemporaryName {

std::string make(const std::string &name, std::string_view marker, std::string_view extension = {});

// Whether candidate is exactly such a name: the UUID in its upper-case
// 36-character form, nothing before or after.
bool matches(std::string_view candidate, std::string_view name, std::string_view marker,
             std::string_view extension = {});

} // namespace TemporaryName
