#pragma once

#include <filesystem>

// An advisory lock (flock) on the folder that holds an item, held for the
// whole of its processing: two runs, the window's and tolvane-cli's, never
// work beside one another on one session, where each would take the other's
// work in progress for a leftover.
class ItemLock {
public:
    // Tries once, without waiting. A folder that can't be opened is not
    // locked, and the item goes on: what fails then says why.
    explicit ItemLock(const std::filesystem::path &folder);
    ~ItemLock();
    ItemLock(const ItemLock &) = delete;
    ItemLock &operator=(const ItemLock &) = delete;

    // False when another run holds the lock.
    bool held() const { return !busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};
