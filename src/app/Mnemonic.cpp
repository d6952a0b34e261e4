/*
 * Finds the letters already answering to Alt in a window's menu titles and visible buttons, and
 * marks a title with a letter outside them.
 */
#include "app/Mnemonic.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMenuBar>

namespace Mnemonic {
namespace {

QChar letterOf(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    // key() leaves out the Alt that mnemonic() adds, and Qt's letter codes are upper case, hence
    // toLower().
    return QChar(char32_t(key[0].key())).toLower();
}

} // namespace

QString taken(const QWidget &window, const QWidget *except)
{
    QString letters;
    for (const QMenuBar *bar : window.findChildren<QMenuBar *>())
        for (const QAction *menu : bar->actions())
            letters += letterOf(menu->text());
    // isVisibleTo() also counts the buttons of a window not yet shown.
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button != except && button->isVisibleTo(&window))
            letters += letterOf(button->text());
    return letters;
}

QString marked(const QString &text, const QString &taken)
{
    const auto free = [&](qsizetype at) { return text[at].isLetter() && !taken.contains(text[at].toLower()); };
    // Beginnings of words first: with "z" taken, "Zip Folders" becomes "Zip &Folders", not "Z&ip
    // Folders".
    for (qsizetype at = 0; at < text.size(); ++at)
        if ((at == 0 || !text[at - 1].isLetterOrNumber()) && free(at))
            return QString(text).insert(at, u'&');
    for (qsizetype at = 0; at < text.size(); ++at)
        if (free(at))
            return QString(text).insert(at, u'&');
    return text;
}

} // namespace Mnemonic
