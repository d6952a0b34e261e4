/*
 * Places the parts of one row and breaks its texts into lines. The accessory is chosen first,
 * since its width decides what is left for the texts; then the name and the detail lines are
 * stacked downwards with a running y; last, the icon and the accessory are centred on the height
 * that results. The same steps serve for measuring and drawing, so a change to either must keep
 * both in agreement.
 */
#include "app/ItemRowLayout.h"

#include "app/Look.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int inset = 10; // left and right of the row
constexpr int padding = 5; // above and below
constexpr int spacing = 10; // between the row's parts
constexpr int iconColumn = 18;
constexpr int barWidth = 90;
constexpr int besideGap = 6;

// The text broken into at most `maxLines` lines of `width`; a cut last line
// ends in an ellipsis.
QStringList wrap(const QString &text, const QFont &font, int width, int maxLines, bool forHeight)
{
    if (maxLines <= 1 && forHeight)
        return {text};
    const QFontMetrics metrics(font);
    // A text that fits is kept as one line even when more are allowed, with its line feeds turned
    // into spaces. Empty text ends here too and gives one empty line, so the result is never an
    // empty list; make relies on that when it takes the first line.
    if (maxLines <= 1 || metrics.horizontalAdvance(text) <= width)
        return {metrics.elidedText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight, width)};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last line allowed takes all the remaining text, not just what Qt would put on it, so
        // that the ellipsis shows there was more. With maxLines 3 this happens once two lines are
        // stored; a rest that fits stays whole.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

QFont ItemRowLayout::detailFont(const QFont &font) { return Look::caption(font); }

QSize ItemRowLayout::retrySize(const QFont &font)
{
    const QFontMetrics metrics(Look::caption(font));
    // The translation context must be the delegate's class name, so that the word measured here is
    // the one its tr("Retry") draws. The added text height makes room for the icon, which is drawn
    // slightly smaller than that.
    return {metrics.horizontalAdvance(QCoreApplication::translate("ItemRowDelegate", "Retry")) + metrics.height() + 18,
            metrics.height() + 8};
}

ItemRowLayout ItemRowLayout::make(const QString &name, const ItemStatus &status, const ItemRow::Detail &detail,
                                  const QRect &rect, const QFont &font, bool forHeight)
{
    ItemRowLayout layout;
    const QFont small = detailFont(font);
    const QFontMetrics nameMetrics(font), smallMetrics(small);
    const int lineHeight = smallMetrics.lineSpacing();

    if (status.is<ItemStatus::Working>())
        layout.accessory = Accessory::bar;
    else if (status.is<ItemStatus::Failed>())
        layout.accessory = Accessory::retry;
    const QSize accessorySize = layout.accessory == Accessory::bar     ? QSize(barWidth, 6)
                                : layout.accessory == Accessory::retry ? retrySize(font)
                                                                       : QSize(0, 0);

    const int left = rect.left() + inset + iconColumn + spacing;
    int right = rect.right() - inset;
    if (layout.accessory != Accessory::none)
        right -= accessorySize.width() + spacing;
    // For a row 400 wide at 0, the texts start at 38 and right is 389, or 289 with the bar, which
    // leaves 251. The minimum of 40 keeps the width positive in a very narrow row.
    const int width = std::max(40, right - left);

    int y = rect.top() + padding;
    if (!forHeight)
        layout.nameText = nameMetrics.elidedText(name, Qt::ElideLeft, width);
    layout.name = QRect(left, y, width, nameMetrics.height());
    y += nameMetrics.height() + 2;

    for (size_t i = 0; i < detail.lines.size(); ++i) {
        const ItemRow::Line &line = detail.lines[i];
        Text text{{}, wrap(line.text, small, width, line.maxLines, forHeight), line.tone};
        if (i == 0 && detail.beside) {
            // the first line keeps its natural width; the note takes the rest
            const int natural = std::min(width, smallMetrics.horizontalAdvance(text.lines.first()));
            text.rect = QRect(left, y, natural, lineHeight);
            const int besideLeft = left + natural + besideGap;
            // With left 38, width 251 and a first line of 100, the note starts at 144 and gets
            // 145. When the first line fills the width, the note still gets 40 and runs past the
            // text column.
            const int besideWidth = std::max(40, left + width - besideLeft);
            Text note{{},
                      wrap(detail.beside->text, small, besideWidth, detail.beside->maxLines, forHeight),
                      detail.beside->tone};
            note.rect = QRect(besideLeft, y, besideWidth, int(note.lines.size()) * lineHeight);
            // The next line starts below the taller of the two, as the note may wrap to several
            // lines beside a single one.
            y += std::max(lineHeight, note.rect.height());
            layout.beside = note;
        } else {
            text.rect = QRect(left, y, width, int(text.lines.size()) * lineHeight);
            y += text.rect.height() + 1;
        }
        layout.detail.push_back(text);
    }
    // Never lower than the icon with its padding, 28 in all.
    layout.height = std::max(y - rect.top() + padding, iconColumn + 2 * padding);

    // Uses the computed height, not that of rect, which is 0 when the delegate only measures.
    const int middle = rect.top() + layout.height / 2;
    layout.icon = QRect(rect.left() + inset, middle - iconColumn / 2, iconColumn, iconColumn);
    // QRect::right() is the last pixel inside, hence the + 1: in a row 400 wide at 0, the bar
    // covers 300 to 389 and ends 10 pixels short of the edge.
    if (layout.accessory != Accessory::none)
        layout.accessoryRect =
            QRect(QPoint(rect.right() - inset - accessorySize.width() + 1, middle - accessorySize.height() / 2),
                  accessorySize);
    return layout;
}
