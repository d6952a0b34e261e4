#pragma once

#include "core/Phrase.h"
#include "engine/FileIdentity.h"
#include "engine/FolderRecord.h"
#include "engine/ProvenRemoval.h"
#include "engine/SetAside.h"

#include <filesystem>
#include <string>

// A zipped folder on its way out. It is first taken from its path in one
// step, so that a file saved to that path afterwards lands in a new folder
// there and stays; then what was taken is proven against the zip and the
// record made before zipping; only then is it let go.
class OutgoingFolder {
public:
    // Renames the folder to a hidden name of ours beside it, on the drive
    // before this returns. Nothing at the path: nothing is taken, and the
    // rest does nothing. Throws SystemError, or Zipper::Failure when the
    // rename can't be written out, the folder then put back as putBack says.
    static OutgoingFolder moveAside(const std::filesystem::path &folder);
    // Moves the folder to the Trash, a rename on its own volume, and follows
    // it there through a handle held across the move. Throws what trash
    // throws, or SystemError.
    static OutgoingFolder moveToTrash(const std::filesystem::path &folder, const SetAside &trash);

    // Throws Zipper::Failure when the folder taken differs from the zip or
    // the record, the zip is no longer the one checked, or another program
    // has one of its files open for writing. Nothing more is removed then:
    // the folder goes back to its path when that is free, else it stays in
    // the Trash or beside under a visible name, and the message says where.
    void check(const std::filesystem::path &zip, const FileIdentity &zipIdentity, const FolderRecord &record) const;
    // Removes a folder moved aside, file by file as the record holds them;
    // one in the Trash stays there. A part of a folder never goes back to
    // its name: what the zip holds stays hidden, for a later run to finish;
    // a file the zip may lack keeps what is left under a visible name.
    // Throws Zipper::Failure that says which file stayed and where the rest is.
    void remove(const std::filesystem::path &zip, const FolderRecord &record) const;

    // Puts a folder taken from `original` back, or where a person sees it;
    // returns the sentence that says where it is now.
    static Phrase putBack(const std::filesystem::path &taken, const std::filesystem::path &original, bool inTrash);

    // What is left of a folder at `taken` whose removal stopped, and the
    // sentence that says why and where it is. A part of a folder never goes
    // back to its name: where the zip holds what is left, it stays hidden for
    // the removal to be tried again; else it is kept under a visible name.
    static Phrase whatIsLeft(const ProvenRemoval::Kept &kept, const std::filesystem::path &zip,
                             const std::filesystem::path &taken, const std::filesystem::path &original);

private:
    OutgoingFolder(std::filesystem::path original, std::filesystem::path taken, bool inTrash);

    std::filesystem::path original_;
    std::filesystem::path taken_; // empty when nothing was there
    bool inTrash_ = false;
};
