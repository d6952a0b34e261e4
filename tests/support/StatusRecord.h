#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

// The keys every status record holds.
extern const QStringList statusRecordKeys;

// Parses one line of a status file after checking what every record must be:
// one compact JSON object, keys in ascending order, every "/" escaped, the
// fixed keys there, "failures" only in "finished", "active" only with its
// status and quiet time. An empty object, with a warning, when it is not.
QJsonObject parsedStatusRecord(const QByteArray &line);
