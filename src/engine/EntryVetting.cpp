/*
 * Judges a zip by its list of entries alone, writing nothing. restored first drops the Finder's
 * entries, which vet would otherwise refuse for lying outside the one folder. vet then returns
 * quietly or throws at the first rule broken: the folder, then each entry by itself, then the
 * names against one another.
 */
#include "engine/EntryVetting.h"

#include "core/Failure.h"

#include <string_view>
#include <unordered_map>

namespace EntryVetting {
namespace {

// Compares whole parts between slashes, so "S/../x" is caught while "S/..x" passes.
bool pointsOutside(std::string_view entry)
{
    for (std::size_t start = 0; start <= entry.size();) {
        // The last part has no slash after it: end becomes the size, and start then passes it,
        // which ends the loop.
        const std::size_t end = std::min(entry.find('/', start), entry.size());
        if (entry.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::vector<ZipIndex::Entry> restored(std::vector<ZipIndex::Entry> entries)
{
    std::erase_if(entries, [](const ZipIndex::Entry &entry) { return entry.name.starts_with(macFinderData); });
    return entries;
}

void vet(const std::vector<ZipIndex::Entry> &entries, const std::string &name, const NameFolding &folding)
{
    // Has to be asked first: the loops below find nothing wrong with an empty list.
    if (entries.empty())
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "The zip is empty, so it was left alone.")));
    // The slash keeps "S2/a" from passing as part of "S".
    const std::string folder = name + "/";
    for (const ZipIndex::Entry &entry : entries) {
        if (!entry.name.starts_with(folder))
            throw Zipper::Failure(
                Phrase(QT_TRANSLATE_NOOP("Failure", "This zip doesn't hold a single %1 folder, so it was left alone."),
                       {name}));
    }
    for (const ZipIndex::Entry &entry : entries) {
        if (pointsOutside(entry.name))
            throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP(
                "Failure", "This zip has paths that point outside its folder, so it was left alone.")));
        if (entry.otherName)
            throw Zipper::Failure(Phrase(
                QT_TRANSLATE_NOOP("Failure", "This zip gives %1 a second name, so it was left alone."), {entry.name}));
        if (entry.encrypted)
            throw Zipper::Failure(
                Phrase(QT_TRANSLATE_NOOP("Failure", "This zip holds encrypted files, so it was left alone.")));
    }
    // unzip writes a repeated name over the first, which is then lost.
    std::unordered_map<std::string, const std::string *> seen;
    seen.reserve(entries.size());
    for (const ZipIndex::Entry &each : entries) {
        const std::string &entry = each.name;
        // emplace leaves an earlier entry with the same key in place, so first still points to the
        // name seen before.
        const auto [first, added] = seen.emplace(folding.key(entry), &entry);
        if (added)
            continue;
        // Equal spelling is a plain repeat; otherwise only the folding made the two names one.
        if (*first->second == entry)
            throw Zipper::Failure(
                Phrase(QT_TRANSLATE_NOOP("Failure", "This zip names %1 twice, so it was left alone."), {entry}));
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "This zip names %1 and %2, which are one name on "
                                                                  "this drive, so it was left alone."),
                                     {*first->second, entry}));
    }
}

} // namespace EntryVetting
