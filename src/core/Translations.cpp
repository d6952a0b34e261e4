#include "core/Translations.h"

#include "core/BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>
#include <functional>

namespace Translations {
namespace {

// Installed beside the program's prefix; a binary in its build tree reads the
// files the build made.
QString folder()
{
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(TOLVANE_TRANSLATIONS_INSTALLED));
    return QDir(installed).exists() ? installed : QStringLiteral(TOLVANE_TRANSLATIONS_BUILT);
}

void add(const std::function<bool(QTranslator &)> &load)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (load(*translator))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString english(const char *context, const char *text, std::optional<std::int64_t> count)
{
    if (!count)
        return QString::fromUtf8(text);
    // Loaded apart from the installed ones, which may speak another language.
    static const QTranslator *const plurals = [] {
        auto *translator = new QTranslator;
        if (!translator->load(QStringLiteral("tolvane_en"), folder()))
            qWarning("The English plurals weren't found in %s", qPrintable(folder()));
        return translator;
    }();
    const QString plural = plurals->translate(context, text, nullptr, int(*count));
    return plural.isEmpty() ? QString::fromUtf8(text) : plural;
}

void install(const QLocale &locale)
{
    // The system's own messages (strerror, GLib's) go into the log and the
    // status file inside our English sentences: they stay English too.
    std::setlocale(LC_MESSAGES, "C");
    const QString dir = folder();
    add([&](QTranslator &t) { return t.load(QStringLiteral("tolvane_en"), dir); });
    add([&](QTranslator &t) {
        return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    add([&](QTranslator &t) { return t.load(locale, QStringLiteral("tolvane"), QStringLiteral("_"), dir); });
}

} // namespace Translations
