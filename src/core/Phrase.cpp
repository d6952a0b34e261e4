/*
 * Keeps text and arguments apart until a phrase is rendered, so the same phrase can be read in
 * either language. The constructors and verbatim() store one sentence each, then() joins the
 * lists, and english() and shown() walk them in order, putting in the count before the arguments.
 */
#include "core/Phrase.h"

#include "core/Translations.h"

#include <QCoreApplication>
#include <QStringList>

#include <cassert>

namespace {

// Must match the context in the QT_TRANSLATE_NOOP marks, or the lookups find no translation.
constexpr const char *context = "Failure";

// One pass, so that a name holding "%2" stays as it is.
QString filled(const QString &text, const std::vector<std::string> &arguments)
{
    const auto argument = [&](std::size_t i) { return QString::fromStdString(arguments[i]); };
    switch (arguments.size()) {
    case 0: return text;
    case 1: return text.arg(argument(0));
    default: return text.arg(argument(0), argument(1));
    }
}

} // namespace

Phrase::Phrase(const char *text, std::vector<std::string> arguments)
    : sentences_{{text, std::nullopt, std::move(arguments)}}
{
    assert(sentences_.front().arguments.size() <= 2);
}

Phrase::Phrase(const char *text, std::int64_t count, std::vector<std::string> arguments)
    : sentences_{{text, count, std::move(arguments)}}
{
    assert(sentences_.front().arguments.size() <= 2);
}

Phrase Phrase::verbatim(std::string words)
{
    Phrase phrase;
    // The null text marks words that are neither looked up nor filled, so a "%1" in them stays.
    phrase.sentences_.push_back({nullptr, std::nullopt, {std::move(words)}});
    return phrase;
}

Phrase Phrase::then(const Phrase &next) const
{
    Phrase both = *this;
    both.sentences_.insert(both.sentences_.end(), next.sentences_.begin(), next.sentences_.end());
    return both;
}

std::string Phrase::english() const
{
    QStringList parts;
    for (const Sentence &sentence : sentences_) {
        if (!sentence.text) {
            parts << QString::fromStdString(sentence.arguments.front());
            continue;
        }
        QString text = Translations::english(context, sentence.text, sentence.count);
        // Done before filled(), so that a name holding "%n" isn't taken for the count.
        if (sentence.count)
            text.replace(QLatin1String("%n"), QString::number(*sentence.count));
        parts << filled(text, sentence.arguments);
    }
    return parts.join(u' ').toStdString();
}

QString Phrase::shown() const
{
    QStringList parts;
    for (const Sentence &sentence : sentences_) {
        // translate() puts the count in for %n itself; -1 tells it there is none.
        parts << (sentence.text ? filled(
                      QCoreApplication::translate(context, sentence.text, nullptr, int(sentence.count.value_or(-1))),
                      sentence.arguments)
                                : QString::fromStdString(sentence.arguments.front()));
    }
    return parts.join(u' ');
}
