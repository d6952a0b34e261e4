#pragma once

#include <QString>

#include <cstdint>
#include <variant>

// The state of one item within the current or last run.
struct ItemStatus {
    struct Pending {
        bool operator==(const Pending &) const = default;
    };
    struct Working {
        std::int64_t done = 0; // progress lines reported by the archiver
        bool operator==(const Working &) const = default;
    };
    struct Checking {
        bool operator==(const Checking &) const = default;
    };
    struct Removing {
        bool operator==(const Removing &) const = default;
    };
    struct Done {
        std::int64_t size = 0;
        // What became of what stood where the result now is: empty when
        // nothing did; in English and in the user's language, as for Failed.
        QString replaced;
        QString replacedShown;
        bool operator==(const Done &) const = default;
    };
    struct Failed {
        QString message; // in English: the log's and the status file's
        bool removalLeft = false; // result verified, only the after-action failed
        QString shown; // in the user's language: the row's and the terminal's
        bool operator==(const Failed &) const = default;
    };

    std::variant<Pending, Working, Checking, Removing, Done, Failed> value;

    static ItemStatus pending() { return {Pending{}}; }
    static ItemStatus working(std::int64_t done) { return {Working{done}}; }
    static ItemStatus checking() { return {Checking{}}; }
    static ItemStatus removing() { return {Removing{}}; }
    static ItemStatus doneWith(std::int64_t size, QString replaced = {}, QString replacedShown = {})
    {
        return {Done{size, std::move(replaced), std::move(replacedShown)}};
    }
    static ItemStatus failed(QString message, bool removalLeft, QString shown)
    {
        return {Failed{std::move(message), removalLeft, std::move(shown)}};
    }
    // Words that read the same in every language: a system's, a test's.
    static ItemStatus failed(const QString &message, bool removalLeft) { return failed(message, removalLeft, message); }

    template <typename Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> const Case *as() const { return std::get_if<Case>(&value); }

    bool operator==(const ItemStatus &) const = default;
};
