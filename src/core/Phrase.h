#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Why something failed, in sentences that read in English (the log, the
// status file, --json) and in the user's language (the window, the
// terminal). A sentence of ours is a text marked QT_TRANSLATE_NOOP("Failure",
// …), or QT_TRANSLATE_N_NOOP("Failure", …) when it holds a count (%n), with
// its arguments (%1, %2): names and the system's words, the same in every
// language.
class Phrase {
public:
    // At most two arguments.
    explicit Phrase(const char *text, std::vector<std::string> arguments = {});
    Phrase(const char *text, std::int64_t count, std::vector<std::string> arguments = {});
    // Somebody else's words, a tool's or the system's.
    static Phrase verbatim(std::string words);

    // This and then the next sentence, a space between.
    Phrase then(const Phrase &next) const;

    std::string english() const;
    QString shown() const;

private:
    struct Sentence {
        const char *text = nullptr; // ours; else `arguments` holds the words
        std::optional<std::int64_t> count;
        std::vector<std::string> arguments;
    };
    Phrase() = default;

    std::vector<Sentence> sentences_;
};
