#pragma once

#include "core/Phrase.h"

#include <exception>
#include <string>

// The archive engine's error: finished, user-facing sentences, logged in
// English and shown in the user's language.
namespace Zipper {

struct Failure : std::exception {
    explicit Failure(Phrase reason) : reason(std::move(reason)), message(this->reason.english()) {}
    const char *what() const noexcept override { return message.c_str(); }

    Phrase reason;
    std::string message; // in English
};

// What an error says: a failure's sentences, or the system's own words.
inline Phrase reasonOf(const std::exception &error)
{
    const auto *failure = dynamic_cast<const Failure *>(&error);
    return failure ? failure->reason : Phrase::verbatim(error.what());
}

} // namespace Zipper
