#pragma once

#include "ZipRun.h"

#include <exception>
#include <filesystem>
#include <stop_token>
#include <string>

// Turns a CaptureOne folder into a CaptureOne.zip beside it, and proves that
// a zip holds the folder before the folder may go.
namespace Zipper {

// The archive engine's error: a finished, user-facing sentence.
struct Failure : std::exception {
    explicit Failure(std::string message) : message(std::move(message)) {}
    const char *what() const noexcept override { return message.c_str(); }

    std::string message;
};

// Zips through a hidden temporary file and renames it into place; returns
// {parent}/{folder name}.zip. Throws Failure, Cancelled or SystemError.
std::filesystem::path zip(const std::filesystem::path &folder, const Progress &progress, std::stop_token stop);
// Tests the zip with the unzip tool, then verifies it against the folder.
void check(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop);
// Every non-directory beneath the folder must be named in the zip's index.
void verify(const std::filesystem::path &zip, const std::filesystem::path &folder, std::stop_token stop);

} // namespace Zipper
