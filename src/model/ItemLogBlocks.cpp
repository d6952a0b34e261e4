#include "model/ItemLogBlocks.h"

#include "support/ActivityLog.h"

void ItemLogBlocks::write(std::size_t position, const QString &line)
{
    if (position == head_)
        ActivityLog::shared().log(line);
    else
        held_[position].lines.push_back({line, QDateTime::currentDateTime()});
}

std::vector<std::size_t> ItemLogBlocks::close(std::size_t position)
{
    held_[position].closed = true;
    std::vector<std::size_t> written;
    // Items are begun in order, so every position up to the last begun has a block.
    for (auto next = held_.find(head_); next != held_.end(); next = held_.find(head_)) {
        for (const Line &line : next->second.lines)
            ActivityLog::shared().log(line.text, line.at);
        if (!next->second.closed) {
            next->second.lines.clear(); // the new head writes as it goes
            break;
        }
        held_.erase(next);
        written.push_back(head_++);
    }
    return written;
}
