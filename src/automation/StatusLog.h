#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

class AppModel;
struct ItemStatus;

// The machine-readable side of an automated launch: one compact JSON record
// of the model's state per line, for a script that follows the file.
class StatusLog {
public:
    explicit StatusLog(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path &path() const { return path_; }

    // Appends one record; the file must exist (it is never created here). A
    // record that cannot be written is dropped without a word.
    void write(const AppModel &model, const QString &event) const;
    // One record as a line of compact JSON, line feed included.
    static QByteArray record(const AppModel &model, const QString &event);

    // An item's status as the record names it: working(done: 12),
    // failed(message: "…", removalLeft: true), pending, …
    static QString statusText(const ItemStatus &status);

private:
    std::filesystem::path path_;
};
