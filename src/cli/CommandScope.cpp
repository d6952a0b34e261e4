/*
 * Narrows the model's scan to what --older-than lets through and keeps the zip sizes the closing
 * figures need. scanned() sets the reference time that isRecent() uses, and taken() and facts()
 * both rest on isRecent(), so it has to be called first.
 */
#include "cli/CommandScope.h"

bool CommandScope::isRecent(const SidecarItem &item) const
{
    // Without --older-than no item is recent.
    return options_.olderThan && options_.olderThan->isRecent(item, scannedAt_);
}

QString CommandScope::recentReason(const SidecarItem &item) const
{
    // Reads olderThan unchecked: call it only for an item that isRecent() has said yes to.
    return tr("changed %1, within %2")
        .arg(changedAt(item).toString(QStringLiteral("yyyy-MM-dd HH:mm")), options_.olderThan->shown());
}

std::vector<SidecarItem> CommandScope::taken() const
{
    std::vector<SidecarItem> items = model_.remaining();
    std::erase_if(items, [this](const SidecarItem &item) { return isRecent(item); });
    return items;
}

FooterText::Facts CommandScope::facts() const
{
    FooterText::Facts facts = FooterText::Facts::of(model_, QDateTime::currentDateTime());
    // With 10 items of 4000 bytes, 2 of them recent at 500 each, this gives 8 items and 3000
    // bytes. While a run goes, the model's facts pass unchanged.
    if (options_.olderThan && model_.phase() != AppModel::Phase::running)
        for (const SidecarItem &item : model_.items())
            if (isRecent(item)) {
                --facts.items;
                --facts.remaining;
                facts.totalBytes -= item.byteSize;
            }
    return facts;
}

void CommandScope::measure(const std::vector<SidecarItem> &items)
{
    for (const SidecarItem &item : items)
        if (item.kind == SidecarItem::Kind::archive) {
            // The error code keeps file_size() from throwing; a zip that can't be measured is
            // stored as 0.
            std::error_code unknown;
            const std::uintmax_t size = std::filesystem::file_size(item.path, unknown);
            zipSizes_[item.path] = unknown ? 0 : std::int64_t(size);
        }
}

QDateTime CommandScope::changedAt(const SidecarItem &item)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(item.newestChange.time_since_epoch()).count());
}
