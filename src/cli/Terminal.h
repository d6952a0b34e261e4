#pragma once

#include <QString>

#include <cstdio>

// Standard output and standard error as a person or a script sees them.
// The permanent lines go to standard output. One status line is redrawn in
// place on a terminal that takes escapes, standard error's where that is
// one, else standard output's; elsewhere (pipes, files, TERM=dumb) there is
// none, and no control character is written. Control characters in what is
// written are escaped, as the log escapes them, so a name can't break a line.
// A write that fails doesn't stop the run; it is told at the end.
class Terminal {
public:
    // Made first thing: a standard stream the launch left closed is held
    // open on /dev/null, so no file opened later takes its place, and
    // writes to it count as failed.
    Terminal();

    // Standard output is a terminal.
    bool onTerminal() const { return outputIsTerminal_; }
    // A person started the command: a standard stream is a terminal. A
    // timer's or cron's run has none.
    bool attended() const { return attended_; }
    bool showsStatus() const { return statusStream_ != nullptr; }

    // A permanent line; clears the status line first.
    void line(const QString &text);
    // Replaces the status line; nothing when there is none.
    void status(const QString &text);
    // Standard error, one line, after clearing the status line.
    void error(const QString &text);

    // The exit status once a failed write to standard output is told on
    // standard error: 1 where it would have been 0.
    int settle(int status);

private:
    void clearStatus();
    void put(std::FILE *stream, const QByteArray &bytes);

    bool outputIsTerminal_ = false;
    bool attended_ = false;
    bool outputClosed_ = false;
    std::FILE *statusStream_ = nullptr;
    bool statusShown_ = false;
    int outputError_ = 0; // the errno of the first failed write to standard output
};
