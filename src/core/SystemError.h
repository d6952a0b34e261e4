#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The system's own error, passed through unchanged: an errno and the system's
// text for it, with the path it concerns where there is one.
class SystemError : public std::system_error {
public:
    // "{path}: {strerror}", or just the strerror text for an empty path.
    SystemError(int error, const std::filesystem::path &path);
    // A description the system already wrote in full (GIO, for instance).
    SystemError(int error, std::string description);

    const char *what() const noexcept override { return description_.c_str(); }

private:
    std::string description_;
};
