#pragma once

#include <string>
#include <string_view>

// Names compare as Unicode text: a precomposed letter equals a letter plus
// its combining mark, as file systems and zip tools of other systems differ.
namespace UnicodeName {

// The name in normalisation form C; invalid UTF-8 decodes to U+FFFD, exactly
// as ZipIndex decodes entry names. ASCII names come back unchanged at once.
std::string normalised(std::string name);

} // namespace UnicodeName
