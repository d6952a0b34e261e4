#pragma once

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <map>
#include <vector>

// A run's log lines kept as one block per item, in item order, while several
// items are in work: the first item not yet ended writes as it goes, and the
// lines of those after it wait, with the time each happened, until every
// item before them has ended.
class ItemLogBlocks {
public:
    void write(std::size_t position, const QString &line);
    // The item at that position has ended: its block is whole. Returns the
    // positions whose blocks are now written out, in order.
    std::vector<std::size_t> close(std::size_t position);

private:
    struct Line {
        QString text;
        QDateTime at;
    };
    struct Block {
        std::vector<Line> lines;
        bool closed = false;
    };

    std::size_t head_ = 0;
    std::map<std::size_t, Block> held_;
};
