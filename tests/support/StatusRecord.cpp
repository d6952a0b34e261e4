/*
 * Checks one status line both as parsed JSON and as raw bytes, because spacing, escapes and key
 * order are lost in parsing. The first rule broken ends the check with a warning and an empty
 * object.
 */
#include "StatusRecord.h"

#include <QDebug>
#include <QJsonDocument>
#include <QRegularExpression>

const QStringList statusRecordKeys{"bytesDone", "bytesTotal", "cancelled", "done",     "event",       "failed", "items",
                                   "mode",      "phase",      "progress",  "runCount", "runFinished", "time"};

QJsonObject parsedStatusRecord(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "not a JSON object:" << line;
        return {};
    }
    const QJsonObject record = document.object();
    static const QRegularExpression strings(R"("(?:[^"\\]|\\.)*")");
    // Strings are taken out first, since spaces inside them are allowed: {"a":"b c"} leaves {:}
    // and passes, {"a": 1} keeps its space and fails. A trailing newline fails too.
    if (QString::fromUtf8(line).remove(strings).contains(QRegularExpression("\\s"))) {
        qWarning() << "not compact:" << line;
        return {};
    }
    // Each escaped slash counts once on both sides, so "a\/b/c" gives 2 against 1 and fails.
    if (line.count('/') != line.count("\\/")) {
        qWarning() << "an unescaped slash:" << line;
        return {};
    }
    QStringList keys = record.keys();
    keys.sort();
    qsizetype at = -1;
    for (const QString &key : keys) {
        const qsizetype found = line.indexOf("\"" + key.toUtf8() + "\":");
        // In {"b":1,"a":2} "a" is found at 7 and then "b" at 1, so the order is wrong. Starting at
        // -1 also refuses a first key that isn't found.
        if (found <= at) {
            qWarning() << "keys out of order at" << key << line;
            return {};
        }
        at = found;
    }
    for (const QString &key : statusRecordKeys) {
        if (!record.contains(key)) {
            qWarning() << "missing" << key << line;
            return {};
        }
    }
    // This holds both ways: a "finished" record without "failures" is refused too.
    if (record.contains("failures") != (record["event"] == "finished")) {
        qWarning() << "failures in the wrong record:" << line;
        return {};
    }
    if (record.contains("active") != record.contains("activeStatus")
        || record.contains("active") != record.contains("quietSeconds")
        || record.contains("active") != record.contains("activeItems")) {
        qWarning() << "active without its company:" << line;
        return {};
    }
    return record;
}
