#include "core/ModeWords.h"

#include "core/Names.h"

namespace {

const ModeWords zipWords{
    QStringLiteral("zip"),
    SidecarItem::Kind::folder,
    Names::folder,
    Names::archive,
    QStringLiteral("Zip"),
    QStringLiteral("Zipping"),
    QStringLiteral("zipped"),
    QStringLiteral("Zipped"),
    QStringLiteral("folder"),
    QStringLiteral("Folder"),
    QStringLiteral("Folders"),
    QStringLiteral("zip"),
    QString(),
    QStringLiteral("originals"),
    QStringLiteral("Zipped, but couldn't remove the folder: %1"),
    QStringLiteral("No CaptureOne folders in this folder."),
    QStringLiteral("No CaptureOne Folders"),
    QStringLiteral("Nothing to zip in this folder."),
    QStringLiteral("Found %1 CaptureOne folder%2 to zip instead."),
    QStringLiteral("Zip Instead"),
    QStringLiteral("What to do with each CaptureOne folder once its zip is verified"),
    QStringLiteral("Would move %1 to the Trash: the new zip replaces it"),
};

const ModeWords unzipWords{
    QStringLiteral("unzip"),
    SidecarItem::Kind::archive,
    Names::archive,
    Names::folder,
    QStringLiteral("Unzip"),
    QStringLiteral("Unzipping"),
    QStringLiteral("unzipped"),
    QStringLiteral("Unzipped"),
    QStringLiteral("zip"),
    QStringLiteral("Zip"),
    QStringLiteral("Zips"),
    QStringLiteral("folder"),
    QStringLiteral(" unzipped"),
    QStringLiteral("zips"),
    QStringLiteral("Unzipped, but couldn't remove the zip: %1"),
    QStringLiteral("No CaptureOne.zip files in this folder."),
    QStringLiteral("No CaptureOne Zips"),
    QStringLiteral("Nothing to unzip in this folder."),
    QStringLiteral("Found %1 CaptureOne.zip file%2 to unzip instead."),
    QStringLiteral("Unzip Instead"),
    QStringLiteral("What to do with each zip once its folder is unzipped and checked"),
    QStringLiteral("Would move %1 to the Trash: the restored folder takes its place"),
};

} // namespace

const ModeWords &ModeWords::of(AppModelTypes::Mode mode)
{
    return mode == AppModelTypes::Mode::unzip ? unzipWords : zipWords;
}

const ModeWords &ModeWords::of(const SidecarItem &item)
{
    return of(item.kind == SidecarItem::Kind::archive ? AppModelTypes::Mode::unzip : AppModelTypes::Mode::zip);
}
