/*
 * Draws the rows, caches their heights and turns mouse presses on a drawn Retry into a signal, all
 * without a widget per row. The geometry comes from ItemRowLayout::make, so painting, tooltips and
 * hit tests work out a row's parts in the same way. Heights take the path sizeHint, height,
 * measure: a row is measured only while its cache entry is negative, and the view reports changed
 * texts through remeasure or forgetHeights. A click spans two events, with pressed_ holding the
 * row in between.
 */
#include "app/ItemRowDelegate.h"

#include "app/Icons.h"
#include "app/ItemListModel.h"
#include "app/Look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <algorithm>

namespace {

template <typename Value> Value read(const QModelIndex &index, ItemListModel::Role role)
{
    // A role the model has no value for, or one of another type, comes out as a
    // default-constructed Value, not as an error.
    return index.data(int(role)).value<Value>();
}

ItemRowLayout layoutOf(const QModelIndex &index, const QRect &rect, const QFont &font)
{
    return ItemRowLayout::make(index.data().toString(), read<ItemStatus>(index, ItemListModel::Role::status),
                               read<ItemRow::Detail>(index, ItemListModel::Role::detail), rect, font);
}

QColor toneColour(ItemRow::Tone tone, const QPalette &palette)
{
    switch (tone) {
    case ItemRow::Tone::orange: return Look::orange(palette);
    case ItemRow::Tone::red: return Look::red(palette);
    // Leaves the switch for the return below, which thus also serves as the fallback for a tone
    // without a case of its own.
    case ItemRow::Tone::secondary: break;
    }
    return Look::secondary(palette);
}

} // namespace

ItemRowDelegate::ItemRowDelegate(QObject *parent)
    : QAbstractItemDelegate(parent),
      pending_(Icons::tinted(Icons::Symbol::circle, [] { return Look::tertiary(QApplication::palette()); })),
      done_(Icons::tinted(Icons::Symbol::checkmarkCircleFill, [] { return Look::green(QApplication::palette()); })),
      failed_(Icons::tinted(Icons::Symbol::warningFill, [] { return Look::red(QApplication::palette()); })),
      retry_(Icons::themed(Icons::Symbol::arrowClockwise, Icons::role(QPalette::ButtonText)))
{
}

ItemRowLayout ItemRowDelegate::layout(const QModelIndex &index, const QRect &rect, const QFont &font) const
{
    return layoutOf(index, rect, font);
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // the view's option carries no usable width; the viewport's is the row's
    const auto *view = qobject_cast<const QAbstractScrollArea *>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    return {width, height(index, width, option.font)};
}

int ItemRowDelegate::height(const QModelIndex &index, int width, const QFont &font) const
{
    // Must come before the reference is taken: it may clear or resize heights_, and it is what
    // makes the row's entry exist. The index must be valid, as its model and row are used
    // unchecked.
    fitHeights(index.model()->rowCount(), width, font);
    Measured &row = heights_[size_t(index.row())];
    if (row.height < 0)
        row = measure(index, width, font);
    return row.height;
}

bool ItemRowDelegate::remeasure(const QModelIndex &index, int width, const QFont &font)
{
    fitHeights(index.model()->rowCount(), width, font);
    Measured &row = heights_[size_t(index.row())];
    const int before = row.height;
    row = measure(index, width, font);
    // A row that had no stored height reports no change, whatever it measures now. So -1 to 54
    // gives false, 40 to 54 gives true and 54 to 54 false; the view lays out the whole list again
    // only on true.
    return before >= 0 && before != row.height;
}

// plainHeights_ stays, since its values depend on the font and the count of lines, not on which
// rows the list holds.
void ItemRowDelegate::forgetHeights() { heights_.clear(); }

ItemRowDelegate::Measured ItemRowDelegate::measure(const QModelIndex &index, int width, const QFont &font) const
{
    const auto detail = read<ItemRow::Detail>(index, ItemListModel::Role::detail);
    // A note beside the first line counts as wrapping even when it is limited to one line. Such a
    // row leaves out the one pixel that follows an ordinary line, so its height must not get into
    // plainHeights_.
    const bool wraps = detail.beside || std::any_of(detail.lines.begin(), detail.lines.end(),
                                                    [](const ItemRow::Line &line) { return line.maxLines > 1; });
    // Lines that can't wrap are one line each whatever they say: most rows
    // share a height, laid out once.
    int *known = nullptr;
    if (!wraps) {
        // Indexed by the count of lines, so a row with 2 lines needs 3 entries and uses entry 2.
        // The max keeps the vector from shrinking when a row with fewer lines comes after one with
        // more; new entries start at -1, not measured yet.
        plainHeights_.resize(std::max(plainHeights_.size(), detail.lines.size() + 1), -1);
        known = &plainHeights_[detail.lines.size()];
        if (*known >= 0)
            return {*known, false};
    }
    // a height needs no name: it is one line whatever it says
    const int height = ItemRowLayout::make({}, read<ItemStatus>(index, ItemListModel::Role::status), detail,
                                           QRect(0, 0, width, 0), font, true)
                           .height;
    if (known)
        *known = height;
    // The flag is stored with the height because fitHeights uses it to pick the rows that a new
    // width makes stale.
    return {height, wraps};
}

void ItemRowDelegate::fitHeights(int rows, int width, const QFont &font) const
{
    // A new font changes every height, so both caches go. A new width makes only the wrapping rows
    // stale; the others keep their heights, which lets a resize of a long list skip most of the
    // measuring where few rows wrap.
    if (font != font_) {
        heights_.clear();
        plainHeights_.clear();
        font_ = font;
    } else if (width != width_) {
        for (Measured &row : heights_)
            if (row.wraps)
                row.height = -1;
    }
    width_ = width;
    // Entries go by row number. Added rows start at -1 and are measured when their height is first
    // asked for.
    heights_.resize(size_t(rows));
}

void ItemRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ItemStatus status = read<ItemStatus>(index, ItemListModel::Role::status);
    const ItemRowLayout row = layout(index, option.rect, option.font);
    const QPalette &palette = option.palette;

    // The view paints its rows with a shared painter, so the pen, brush, font and render hint set
    // here must not carry over to the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.features & QStyleOptionViewItem::Alternate)
        painter->fillRect(option.rect, palette.color(QPalette::AlternateBase));
    // Painted from back to front: the alternate background, the translucent selection, the focus
    // outline, then the icon and texts. The selection has to stay below the texts or it would tint
    // them.
    const QRectF mark = QRectF(option.rect).adjusted(2, 1, -2, -1);
    if (option.state & QStyle::State_Selected) {
        QColor selection = Look::accent(palette);
        selection.setAlphaF(option.state & QStyle::State_HasFocus ? 0.28f : 0.16f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(selection);
        painter->drawRoundedRect(mark, 5, 5);
    }
    // The focused row, selected or not: tabbing in makes row 0 current
    // without selecting it, and Space already acts on it.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Look::accent(palette), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(mark.adjusted(1, 1, -1, -1), 4, 4);
    }

    if (ItemRow::inWork(status))
        paintSpinner(painter, QRectF(row.icon).adjusted(2, 2, -2, -2), Look::secondary(palette));
    else
        (status.is<ItemStatus::Done>()     ? done_
         : status.is<ItemStatus::Failed>() ? failed_
                                           : pending_)
            .paint(painter, row.icon);

    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(row.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, row.nameText);

    const QFont small = ItemRowLayout::detailFont(option.font);
    // Must be the same font and spacing that ItemRowLayout::make uses, because the heights of the
    // text rectangles are multiples of it. With a spacing of 14, the third line of a text at 40 is
    // drawn at 68.
    const int lineHeight = QFontMetrics(small).lineSpacing();
    painter->setFont(small);
    auto drawText = [&](const ItemRowLayout::Text &text) {
        painter->setPen(toneColour(text.tone, palette));
        for (int i = 0; i < text.lines.size(); ++i)
            // Not clipped to the line: an underscore falls below some fonts'
            // descent at small sizes, and "IMG_0412" must not read "IMG 0412".
            painter->drawText(QRect(text.rect.left(), text.rect.top() + i * lineHeight, text.rect.width(), lineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text.lines[i]);
    };
    for (const ItemRowLayout::Text &text : row.detail)
        drawText(text);
    if (row.beside)
        drawText(*row.beside);

    if (row.accessory == ItemRowLayout::Accessory::bar) {
        const QRectF track(row.accessoryRect);
        painter->setPen(Qt::NoPen);
        QColor trough = palette.color(QPalette::WindowText);
        trough.setAlphaF(0.12f);
        painter->setBrush(trough);
        painter->drawRoundedRect(track, 3, 3);
        const double fraction = read<double>(index, ItemListModel::Role::progress);
        // No progress leaves the trough empty. Otherwise the filled part is at least as wide as it
        // is high, so that its rounded ends keep their shape: on a track of 90 by 6, a fraction of
        // 0.02 would be 1.8 wide and is drawn 6 wide, while 0.5 gives 45.
        if (fraction > 0) {
            painter->setBrush(Look::accent(palette));
            painter->drawRoundedRect(
                QRectF(track.left(), track.top(), std::max(track.height(), track.width() * fraction), track.height()),
                3, 3);
        }
    } else if (row.accessory == ItemRowLayout::Accessory::retry) {
        paintRetry(painter, option, row.accessoryRect, read<bool>(index, ItemListModel::Role::canRetry),
                   pressed_ == index);
    }
    painter->restore();
}

void ItemRowDelegate::paintSpinner(QPainter *painter, const QRectF &rect, const QColor &colour) const
{
    // one turn a second, drawn at the time of painting; the list's timer repaints
    const int angle = int(QDateTime::currentMSecsSinceEpoch() % 1000 * 360 / 1000);
    QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap);
    QColor faint = colour;
    faint.setAlphaF(colour.alphaF() * 0.25f);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(faint, 2));
    painter->drawEllipse(rect);
    painter->setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so the
    // negative start turns the spinner clockwise. At 250 ms into a second the angle is 90, and the
    // 100 degree arc starts at the bottom of the circle.
    painter->drawArc(rect, -angle * 16, 100 * 16);
}

void ItemRowDelegate::paintRetry(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, bool enabled,
                                 bool pressed) const
{
    QStyleOptionButton button;
    button.rect = rect;
    button.palette = option.palette;
    // the style takes the colours of the current group, not the state's
    button.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    button.fontMetrics = QFontMetrics(Look::caption(option.font));
    button.text = tr("Retry");
    button.icon = retry_;
    const int iconSize = button.fontMetrics.height() - 2;
    button.iconSize = QSize(iconSize, iconSize);
    button.state = QStyle::State_Raised;
    if (enabled)
        button.state |= QStyle::State_Enabled;
    // pressed_ can name a row whose button is disabled, as editorEvent doesn't look at canRetry;
    // such a button is not drawn sunken.
    if (pressed && enabled)
        button.state |= QStyle::State_Sunken;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    painter->setFont(Look::caption(option.font));
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool ItemRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    // a name cut at its head, whole
    const ItemRowLayout row = layout(index, option.rect, option.font);
    const QString name = index.data().toString();
    // Only a shortened name gets a tooltip. The rectangle passed along makes Qt hide the tip once
    // the mouse leaves the name.
    if (row.name.contains(event->pos()) && row.nameText != name) {
        QToolTip::showText(event->globalPos(), name, view->viewport(), row.name);
        return true;
    }
    // Takes away a tip still shown for another place; false tells the caller that no help was
    // given here.
    QToolTip::hideText();
    return false;
}

bool ItemRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    // The second press of a quick pair arrives as a double click, not as a press. Without it here,
    // that second click on Retry would never set pressed_.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease
        && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const ItemRowLayout row = layout(index, option.rect, option.font);
    const bool onButton =
        row.accessory == ItemRowLayout::Accessory::retry && row.accessoryRect.contains(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool wasPressed = pressed_ == index;
        // Any release that gets here ends the press, and does so before the signal, so slots find
        // no button held. The click counts only when the release is on the button of the row that
        // was pressed; a release elsewhere in that row is consumed without a signal.
        pressed_ = QPersistentModelIndex();
        if (wasPressed && onButton)
            emit retryClicked(index);
        return wasPressed;
    }
    if (!onButton || mouse->button() != Qt::LeftButton)
        return false;
    // Kept as a persistent index, so it still names the same item if rows move before the release,
    // and turns invalid and matches no row if the item is removed.
    pressed_ = index;
    return true;
}
