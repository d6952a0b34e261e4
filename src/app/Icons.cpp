/*
 * Supplies icons either from the desktop theme or from bundled SVG outlines painted in one colour.
 * themed() tries the theme and falls back to tinted(), which wraps a file name and a colour
 * function in a TintedEngine. The engine stores no pixmaps: each drawing renders the outline again
 * and calls the function then, which is how a palette change reaches icons that already exist.
 */
#include "app/Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace Icons {
namespace {

QString resource(Symbol symbol)
{
    switch (symbol) {
    case Symbol::folderFill: return QStringLiteral(":/icons/folder-fill.svg");
    case Symbol::archiveBox: return QStringLiteral(":/icons/archivebox.svg");
    case Symbol::arrowClockwise: return QStringLiteral(":/icons/arrow-clockwise.svg");
    case Symbol::checkmarkCircle: return QStringLiteral(":/icons/checkmark-circle.svg");
    case Symbol::checkmarkCircleFill: return QStringLiteral(":/icons/checkmark-circle-fill.svg");
    case Symbol::circle: return QStringLiteral(":/icons/circle.svg");
    case Symbol::warningFill: return QStringLiteral(":/icons/exclamationmark-triangle-fill.svg");
    case Symbol::docText: return QStringLiteral(":/icons/doc-text.svg");
    }
    return {};
}

// The freedesktop names nearest to the symbols that controls show.
QString themeName(Symbol symbol)
{
    switch (symbol) {
    case Symbol::arrowClockwise: return QStringLiteral("view-refresh");
    case Symbol::docText: return QStringLiteral("text-x-generic");
    // An empty name makes themed() skip the theme and draw the outline.
    default: return {};
    }
}

// Draws a one-colour outline in the tint; disabled icons fade.
class TintedEngine : public QIconEngine {
public:
    TintedEngine(const QString &file, Tint tint) : file_(file), tint_(std::move(tint)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The device's pixel ratio keeps the outline sharp on dense screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size(), mode, ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override { return render(size, mode, 1.0); }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return render(size, mode, scale);
    }

    // The copy takes the colour function along, so it follows the palette too.
    QIconEngine *clone() const override { return new TintedEngine(file_, tint_); }
    QString key() const override { return QStringLiteral("TintedEngine"); }

private:
    QPixmap render(const QSize &size, QIcon::Mode mode, qreal ratio) const
    {
        // Sized in device pixels but painted in logical ones: 16 by 16 at ratio 2 makes a pixmap
        // of 32 by 32, while the drawing below still spans 16 by 16.
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(file_).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        // SourceIn keeps the alpha already drawn and replaces the colour. The fill below covers
        // the whole square, yet shows only where the outline is, and soft edges stay soft.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor colour = tint_();
        // Multiplied, so a tint that is already translucent fades further: 0.5 becomes 0.2.
        if (mode == QIcon::Disabled)
            colour.setAlphaF(colour.alphaF() * 0.4f);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
        return pixmap;
    }

    QString file_;
    Tint tint_;
};

} // namespace

// The QIcon takes ownership of the engine.
QIcon tinted(Symbol symbol, Tint tint) { return QIcon(new TintedEngine(resource(symbol), std::move(tint))); }

QIcon themed(Symbol symbol, Tint tint)
{
    const QString name = themeName(symbol);
    // A theme icon keeps its own colours; the tint then goes unused.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return tinted(symbol, std::move(tint));
}

Tint role(QPalette::ColorRole role)
{
    // Captures the role rather than its colour, which would freeze the palette of this moment.
    return [role] { return QApplication::palette().color(role); };
}

} // namespace Icons
