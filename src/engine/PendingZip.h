#pragma once

#include "engine/FileIdentity.h"

#include <filesystem>
#include <optional>

// A zip being made or not yet proven: it lies in a hidden work folder of
// ours beside the folder, where the zip tool also writes its scratch file,
// so that whatever a killed run leaves is ours by name. The work folder goes
// with everything in it when this goes; a proven zip leaves it first.
class PendingZip {
public:
    // Makes {parent}/.{name}-zip-{UUID}/. Throws Zipper::Failure "Couldn't
    // write {name}.zip: {reason}" when the parent takes no new folder.
    PendingZip(const std::filesystem::path &parent, const std::string &name);
    ~PendingZip();
    PendingZip(PendingZip &&other) noexcept;
    PendingZip &operator=(PendingZip &&) = delete;
    PendingZip(const PendingZip &) = delete;
    PendingZip &operator=(const PendingZip &) = delete;

    const std::filesystem::path &folder() const { return folder_; }
    // {work folder}/{name}.zip
    const std::filesystem::path &zip() const { return zip_; }

    // The zip as the tool left it: what is checked and given the name must
    // still be that file, not one put in its place.
    void markMade() { made_ = FileIdentity::of(zip_); }
    const std::optional<FileIdentity> &made() const { return made_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path zip_;
    std::optional<FileIdentity> made_;
};
