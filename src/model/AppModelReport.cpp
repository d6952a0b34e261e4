#include "model/AppModel.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/PathText.h"

QString AppModel::report() const
{
    const ModeWords &words = ModeWords::of(mode_);
    QStringList lines{QStringLiteral("Tolvane (%1): %2").arg(words.raw, root_ ? pathText(*root_) : QString()),
                      QString()};
    for (const SidecarItem &item : items()) {
        const QString path = pathText(item.url);
        const ItemStatus status = statusOf(item.url);
        if (const auto *done = status.as<ItemStatus::Done>()) {
            if (item.kind == SidecarItem::Kind::archive)
                lines << QStringLiteral("✓ %1 (%2 files unzipped)").arg(path, QString::number(item.fileCount));
            else
                lines << QStringLiteral("✓ %1 (%2 files → %3)")
                             .arg(path, QString::number(item.fileCount), byteCountText(done->size));
        } else if (const auto *failure = status.as<ItemStatus::Failed>()) {
            lines << QStringLiteral("✗ %1: %2").arg(path, failure->message);
        } else {
            lines << QStringLiteral("· %1 (not %2)").arg(path, words.done);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString AppModel::displayName(const SidecarItem &item) const
{
    if (!root_)
        return pathText(item.url);
    const QString parent = pathText(item.url.parent_path());
    if (item.url == *root_)
        return parent;
    QString rest = parent.mid(pathText(*root_).size());
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    const QString rootName = pathText(root_->filename());
    return rest.isEmpty() ? rootName : rootName + QLatin1Char('/') + rest;
}

QString AppModel::volumeSummary(const std::optional<VolumeInfo> &volume)
{
    if (!volume)
        return QStringLiteral("Drive unknown.");
    QString kind;
    if (volume->isLocal == false)
        kind = QStringLiteral("network");
    else
        kind = volume->isInternal == true ? QStringLiteral("internal") : QStringLiteral("external");
    const QString free = volume->availableBytes ? byteCountText(*volume->availableBytes) : QStringLiteral("unknown");
    return QStringLiteral("Drive: %1, %2, %3, %4 free.")
        .arg(volume->name.value_or(QStringLiteral("?")), kind, volume->format.value_or(QStringLiteral("?")), free);
}
