#pragma once

#include <QString>

class QWidget;

// Alt with a letter for a button whose title changes as it goes, in any
// language: a letter no other control of the window has taken.
namespace Mnemonic {

// The letters, in lower case, that the window's menus and its other visible
// buttons already answer to.
QString taken(const QWidget &window, const QWidget *except);

// `text` with its first free letter marked ("&"), the first of a word
// before any other; as it stands when every letter is taken.
QString marked(const QString &text, const QString &taken);

} // namespace Mnemonic
