#pragma once

#include <exception>
#include <string>

// The archive engine's error: a finished, user-facing sentence, shown and
// logged as it stands.
namespace Zipper {

struct Failure : std::exception {
    explicit Failure(std::string message) : message(std::move(message)) {}
    const char *what() const noexcept override { return message.c_str(); }

    std::string message;
};

} // namespace Zipper
