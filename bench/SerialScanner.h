/*
 * Declares a folder scan run on the caller's thread.
 */
#pragma once

#include "engine/Scanner.h"

namespace SerialScanner {

// A cancelled search returns nothing and leaves passedOver untouched.
std::vector<SidecarItem> scan(const std::filesystem::path &root, std::stop_token stop = {},
                              std::vector<Scanner::PassedOver> *passedOver = nullptr);

} // namespace SerialScanner
