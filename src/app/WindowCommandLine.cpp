/*
 * Settles, before the window's application object exists, whether a launch only wants text
 * printed. answer() turns argv into strings, looks for a help or version request and asks
 * LaunchArguments whether it refuses the settings made from the same arguments. If neither applies
 * it returns no value and the start goes on; otherwise it prints and returns the exit status, 0
 * for help or version and 2 for a refusal. A help or version request wins over a refusal.
 */
#include "app/WindowCommandLine.h"

#include "automation/LaunchArguments.h"
#include "core/Translations.h"
#include "platform/Settings.h"
#include "support/AppVersion.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace WindowCommandLine {
namespace {

enum class Ask { help, version };

// Skips the program's own name and takes the first match: "--version --help" gives the version.
std::optional<Ask> asked(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h")
            return Ask::help;
        if (argument == u"--version")
            return Ask::version;
    }
    return std::nullopt;
}

QString helpText()
{
    // The joined lines are one source text for the translation lookup, so a change to any of them
    // loses the match with existing translations until those are updated too.
    return QCoreApplication::translate(
        "WindowCommandLine",
        "Usage: tolvane [-KEY VALUE]... [FOLDER | CaptureOne.zip]\n"
        "Opens the Tolvane window on FOLDER: every CaptureOne folder under it can be replaced by a\n"
        "verified CaptureOne.zip, and the folders restored from the zips. A CaptureOne.zip opens in\n"
        "unzip mode. A window that is already open takes the folder instead.\n"
        "\n"
        "Settings for this launch only (the settings file is not changed):\n"
        "  -afterZip delete|trash|keep     what becomes of a folder once its zip is proven\n"
        "  -afterUnzip delete|trash|keep   what becomes of a zip once its folder is restored\n"
        "  -storeIncompressible YES|NO     store files that don't compress as they are\n"
        "  -dropXattrs YES|NO              zip folders even where extended attributes are lost\n"
        "  -jobs 1-64|auto                 how many items are in work at once\n"
        "\n"
        "Automation (with QT_QPA_PLATFORM=offscreen no display is needed):\n"
        "  -TLOpen PATH                    open PATH and scan it\n"
        "  -TLMode zip|unzip               the kind of work\n"
        "  -TLAutoStart YES|NO             start the run when the scan is over\n"
        "  -TLStatusLog PATH               write the state of the run to PATH, once a second\n"
        "  -TLCancelAfter SECONDS          cancel the run after that time\n"
        "  -TLQuitWhenDone YES|NO          quit when the run is over; the exit status is 1 when\n"
        "                                  the folder couldn't be read\n"
        "\n"
        "  -h, --help                      show this help\n"
        "  --version                       show the version\n"
        "\n"
        "Without a window: tolvane-cli --help. More in man tolvane.\n");
}

// fputs adds no line break, so each text passed in brings its own.
void print(std::FILE *stream, const QString &text) { std::fputs(text.toLocal8Bit().constData(), stream); }

} // namespace

std::optional<int> answer(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<Ask> ask = asked(arguments);
    const Settings settings(arguments);
    // Leaves before an application object is made: Qt allows one at a time, and main() creates its
    // QApplication next.
    if (!ask && !LaunchArguments::refusal(settings))
        return std::nullopt;

    // Only now an application, for the translations: no display is needed.
    QCoreApplication application(argc, argv);
    Translations::install();
    if (ask == Ask::help) {
        print(stdout, helpText());
        return 0;
    }
    if (ask == Ask::version) {
        print(stdout, QStringLiteral("tolvane %1\n").arg(AppVersion::brief()));
        return 0;
    }
    // Only a refusal gets this far, as the early return took the case without one. It is asked for
    // again here, after the translations were installed.
    print(stderr, QStringLiteral("tolvane: %1\n").arg(LaunchArguments::refusal(settings).value_or(QString())));
    return 2;
}

} // namespace WindowCommandLine
