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
