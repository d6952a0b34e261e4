#pragma once

#include <QString>

// A name holding a line break or another control character can't start what
// reads as a line of its own: in the log, on the terminal, in a report. They
// are written as \xHH (\uHHHH for Unicode's line breaks), as the README says.
QString oneLine(const QString &text);
