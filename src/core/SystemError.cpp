/*
 * Composes the text what() returns: the path constructor builds the description, then delegates to
 * the other, which stores it.
 */
#include "core/SystemError.h"

#include <cstring>

SystemError::SystemError(int error, const std::filesystem::path &path)
    : SystemError(error, path.empty() ? std::string(std::strerror(error)) : path.native() + ": " + std::strerror(error))
{
}

SystemError::SystemError(int error, std::string description)
    : std::system_error(error, std::generic_category()), description_(std::move(description))
{
}
