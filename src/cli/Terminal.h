#pragma once

#include <QString>

#include <cstdio>

// Standard output as a person or a script sees it. On a terminal that takes
// escapes one status line is redrawn in place under the permanent lines;
// elsewhere (a pipe, a file, TERM=dumb) only the permanent lines are written,
// with no control characters. Writes that fail
// (a closed terminal or pipe) are dropped: the run goes on regardless.
class Terminal {
public:
    Terminal();

    bool interactive() const { return interactive_; }

    // A permanent line; clears the status line first.
    void line(const QString &text);
    // Replaces the status line; nothing when not on a terminal.
    void status(const QString &text);
    // Standard error, one line, after clearing the status line.
    void error(const QString &text);

private:
    void clearStatus();
    static void put(std::FILE *stream, const QByteArray &bytes);

    bool interactive_;
    bool statusShown_ = false;
};
