#pragma once

#include <optional>
#include <string>

// What of an item a zip can't hold: its extended attributes (user.xdg.tags,
// user.xdg.comment…) and ACLs. Security labels (security.*) are the
// system's, set again on whatever is made; an ACL that holds no more than
// the mode bits is no more than what the zip keeps.
namespace ExtendedAttributes {

// The name of one such attribute of the item at path, links not followed;
// none when it has none or its volume keeps none. Throws SystemError when
// they can't be read.
std::optional<std::string> firstUnkept(const char *path);

} // namespace ExtendedAttributes
