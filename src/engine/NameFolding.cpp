/*
 * Learns by experiment which spellings of a name a folder's file system takes for one file, then
 * turns names into keys that are equal where it would. Where the probes found no folding, a name
 * is its own key.
 */
#include "engine/NameFolding.h"

#include <QByteArrayView>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Whether `other` finds the file made as `made`.
bool foundAs(const fs::path &folder, const char *made, const char *other)
{
    const fs::path path = folder / made;
    // O_EXCL: a probe already there is neither reused nor deleted, and any failure to make one
    // reads as no folding.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    struct stat status;
    const bool found = ::lstat((folder / other).c_str(), &status) == 0;
    ::unlink(path.c_str());
    return found;
}

} // namespace

NameFolding NameFolding::probe(const fs::path &folder)
{
    NameFolding folding;
    folding.letterCase = foundAs(folder, "probe-A", "probe-a");
    folding.normalisation = foundAs(folder, "probe-\xC3\xA9", "probe-e\xCC\x81"); // é precomposed, then decomposed
    return folding;
}

std::string NameFolding::key(const std::string &name) const
{
    const QByteArrayView bytes(name.data(), qsizetype(name.size()));
    if (!folds() || !bytes.isValidUtf8())
        return name;
    // exFAT folds case but keeps both Unicode forms of a name apart.
    QString text = QString::fromUtf8(bytes);
    // An "e" followed by U+0301 and the single U+00E9 both become U+00E9 here.
    if (normalisation)
        text = text.normalized(QString::NormalizationForm_C);
    if (letterCase)
        text = text.toCaseFolded();
    return text.toStdString();
}
