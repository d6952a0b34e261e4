/*
 * Turns a command line into either the options for a run or the text and status to end with at
 * once. parseCommandLine() declares the options, has Qt's parser sort the words, answers help and
 * version, settles command and folder, and then reads the options, refusing values and
 * combinations that don't fit the command. The first problem met is the one reported, so the order
 * of the checks decides what the user reads. Laying the result over the saved choices is a
 * separate step, choices(), left to the caller.
 */
#include "cli/CliOptions.h"

#include "support/AppVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

namespace {

// The placeholders here are the ones the options' texts name, in every language alike.
const char *const usage = QT_TRANSLATE_NOOP(
    "CliOptions", "Usage: tolvane-cli scan|zip|unzip|check [options] [--] FOLDER\n"
                  "Replaces every CaptureOne folder under FOLDER by a verified CaptureOne.zip (zip),\n"
                  "restores the folders from the zips (unzip), proves the zips, changing nothing (check),\n"
                  "or lists what it would work on (scan).\n"
                  "What becomes of each folder once its zip is proven, --after says:\n"
                  "  tolvane-cli zip --after trash ~/Pictures\n\n");

// Matches exactly, case included: "Zip" is no command. The caller words the error for none.
std::optional<CliOptions::Command> commandNamed(const QString &name)
{
    if (name == u"scan")
        return CliOptions::Command::scan;
    if (name == u"zip")
        return CliOptions::Command::zip;
    if (name == u"unzip")
        return CliOptions::Command::unzip;
    if (name == u"check")
        return CliOptions::Command::check;
    return std::nullopt;
}

// Status 2 sets a usage error apart from help and version, which end with 0. Messages come without
// a full stop, because the hint in brackets follows on the same line.
CliExit usageError(const QString &message)
{
    return {2, cliError(QCoreApplication::translate("CliOptions", "%1 (see tolvane-cli --help)").arg(message))};
}

// The parser's own sentences ("Unknown option 'x'.") in the style of ours.
QString parserError(const QCommandLineParser &parser)
{
    // The parser gives the names without their dashes, so these are put back by length: x is shown
    // as -x, colour as --colour. Only the first unknown name is reported.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option \"%1%2\"")
            .arg(unknown.first().size() == 1 ? u"-" : u"--", unknown.first());
    // Missing value after '--jobs'. comes out as missing value after "--jobs", ready for the hint
    // that usageError() adds.
    QString text = parser.errorText().replace(u'\'', u'"');
    if (text.endsWith(u'.'))
        text.chop(1);
    // An empty text has no first character to change.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QString cliError(const QString &message) { return QStringLiteral("tolvane-cli: ") + message; }

RunChoices CliOptions::choices(RunChoices saved) const
{
    // One option serves two saved settings: unzip overrides afterUnzip and leaves afterZip alone,
    // and any other command does the reverse.
    if (after)
        (command == Command::unzip ? saved.afterUnzip : saved.afterZip) = *after;
    saved.storeIncompressible = storeIncompressible.value_or(saved.storeIncompressible);
    // The option can only switch this on. When the saved choice is already on, a launch without
    // the option keeps it on.
    saved.dropXattrs = saved.dropXattrs || dropXattrs;
    saved.jobs = jobs.value_or(saved.jobs);
    return saved;
}

std::variant<CliOptions, CliExit> parseCommandLine(const QStringList &arguments, const RunChoices &saved)
{
    QCommandLineParser parser;
    // Declared like any other option instead of through addHelpOption(), and answered below
    // through CliExit, so the caller does the printing.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CliOptions", "Show this help."));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QCoreApplication::translate("CliOptions", "Show the version."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QCoreApplication::translate("CliOptions",
                                    "One JSON object per line: scan, per item and per folder passed over; "
                                    "zip, unzip, check, per finished item and a summary."));
    const QCommandLineOption quiet(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QCoreApplication::translate("CliOptions", "Print nothing on standard output unless something failed, "
                                                  "was left or is damaged; failures and warnings go to standard "
                                                  "error."));
    const QCommandLineOption dryRun(
        {QStringLiteral("n"), QStringLiteral("dry-run")},
        QCoreApplication::translate("CliOptions", "List every step a run would take, and change nothing."));
    // The saved choices serve only to name the defaults in the help, here and at --jobs; they are
    // not merged into the options returned.
    const QCommandLineOption after(
        QStringLiteral("after"),
        QCoreApplication::translate("CliOptions",
                                    "What becomes of each source once its result is proven: delete, trash or keep. "
                                    "Default: the window's setting, now %1 for zip and %2 for unzip.")
            .arg(rawValue(saved.afterZip), rawValue(saved.afterUnzip)),
        QCoreApplication::translate("CliOptions", "ACTION"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QCoreApplication::translate("CliOptions", "Write the run report to FILE, a dry run's too. FILE is opened "
                                                  "before anything runs."),
        QCoreApplication::translate("CliOptions", "FILE"));
    const QCommandLineOption storeIncompressible(
        QStringLiteral("store-incompressible"),
        QCoreApplication::translate(
            "CliOptions", "zip: store the kinds of file that deflate can't shrink, as a sample of each shows, "
                          "without compressing them. Faster; the zip stays a plain zip. "
                          "Default: the window's setting, on unless turned off there."));
    // The counterpart of --store-incompressible. Two options are needed because there are three
    // answers: on, off, and neither given, which leaves the saved choice in force.
    const QCommandLineOption compressAll(
        QStringLiteral("compress-all"),
        QCoreApplication::translate("CliOptions", "zip: compress every file, even those deflate can't shrink."));
    const QCommandLineOption dropXattrs(
        QStringLiteral("drop-xattrs"),
        QCoreApplication::translate(
            "CliOptions", "zip: zip a folder even where its files have extended attributes or ACLs, which a zip "
                          "can't hold: they are lost with the folder, and the log says so; otherwise such a "
                          "folder is left in place. Default: the window's setting."));
    // The upper limit comes from JobCount::most both here and in the refusal below, so the two
    // texts can't drift apart.
    const QCommandLineOption jobs(
        {QStringLiteral("j"), QStringLiteral("jobs")},
        QCoreApplication::translate("CliOptions",
                                    "How many folders or zips are in work at once: a number from 1 to %1, or auto, "
                                    "one more than the cores up to 5, and one on a spinning disk. "
                                    "Default: the window's setting, now %2.")
            .arg(JobCount::most)
            .arg(saved.jobs.rawValue()),
        QCoreApplication::translate("CliOptions", "N"));
    const QCommandLineOption olderThan(
        QStringLiteral("older-than"),
        QCoreApplication::translate(
            "CliOptions", "Take only the folders whose session nothing changed in for DURATION: a count of hours, "
                          "days or weeks, such as 12h, 90d or 6w. The others are listed as recent and left alone."),
        QCoreApplication::translate("CliOptions", "DURATION"));
    const QCommandLineOption notify(
        QStringLiteral("notify"),
        QCoreApplication::translate(
            "CliOptions", "When the run zipped or unzipped anything, or failed, or a check found a damaged zip, "
                          "say so in a desktop notification; a click on it opens the folder in the Tolvane window."));
    // Has to come before parse(): an option that isn't added is reported as unknown. The help
    // lists the options in this order.
    parser.addOptions(
        {help, version, json, quiet, dryRun, after, storeIncompressible, compressAll, dropXattrs, jobs, report,
         olderThan, notify});
    // These two only describe the words in the help. The parser doesn't enforce their number, so
    // the counts are checked by hand below.
    parser.addPositionalArgument(QCoreApplication::translate("CliOptions", "COMMAND"),
                                 QCoreApplication::translate("CliOptions", "scan, zip, unzip or check"));
    parser.addPositionalArgument(QCoreApplication::translate("CliOptions", "FOLDER"),
                                 QCoreApplication::translate("CliOptions", "The folder to work on."));

    // parse() reports failure and leaves the rest to us, where process() would print the error and
    // end the program itself.
    if (!parser.parse(arguments))
        return usageError(parserError(parser));
    // Answered before the positional words are looked at, so --help works without a command or a
    // folder. section() drops the first two lines of the parser's text, its own usage line and the
    // blank one after it, because our usage text takes their place.
    if (parser.isSet(help))
        return CliExit{0, QCoreApplication::translate("CliOptions", usage) + parser.helpText().section(u'\n', 2)};
    // With both --help and --version given, the help has already won.
    if (parser.isSet(version))
        return CliExit{0, QStringLiteral("tolvane-cli ") + AppVersion::brief()};

    // The program name is not among these words, so the command is at 0 and the folder at 1.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QCoreApplication::translate("CliOptions", "missing command: scan, zip, unzip or check"));
    const std::optional<CliOptions::Command> command = commandNamed(positional[0]);
    if (!command)
        return usageError(QCoreApplication::translate("CliOptions", "unknown command \"%1\"").arg(positional[0]));
    if (positional.size() < 2)
        return usageError(QCoreApplication::translate("CliOptions", "missing folder"));
    // Names the first word too many: zip a b complains about b. An unquoted shell pattern that
    // matches several folders ends up here too.
    if (positional.size() > 2)
        return usageError(
            QCoreApplication::translate("CliOptions", "one folder at a time, not \"%1\"").arg(positional[2]));

    // The command is filled in before any option is read, because the checks that follow depend on
    // it.
    CliOptions options;
    options.command = *command;
    // Goes through the file name encoding to bytes, the form in which the system takes a path.
    // Whether the folder exists isn't checked at this point.
    options.folder = std::filesystem::path(QFile::encodeName(positional[1]).toStdString());
    options.json = parser.isSet(json);
    options.quiet = parser.isSet(quiet);
    options.dryRun = parser.isSet(dryRun);
    // An unset value means the option wasn't given, so a word that can't be read must be refused
    // here; otherwise it would quietly fall back to the saved setting.
    if (parser.isSet(after)) {
        options.after = afterActionFromRaw(parser.value(after));
        if (!options.after)
            return usageError(
                QCoreApplication::translate("CliOptions", "--after takes delete, trash or keep, not \"%1\"")
                    .arg(parser.value(after)));
    }
    // Only the name is kept; parsing opens no file.
    if (parser.isSet(report))
        options.reportFile = parser.value(report);
    // Tested ahead of the command, so giving both is reported as a contradiction even for unzip.
    if (parser.isSet(storeIncompressible) && parser.isSet(compressAll))
        return usageError(QCoreApplication::translate(
            "CliOptions", "--store-incompressible and --compress-all ask for opposite things: give one"));
    if (parser.isSet(storeIncompressible) || parser.isSet(compressAll)) {
        if (options.command != CliOptions::Command::zip)
            return usageError(
                QCoreApplication::translate("CliOptions", "--store-incompressible and --compress-all are for zip"));
        // Exactly one of the two is set by now, so asking about one settles both: true for
        // --store-incompressible, false for --compress-all.
        options.storeIncompressible = parser.isSet(storeIncompressible);
    }
    // False means only that the option wasn't given; choices() then keeps the saved setting.
    options.dropXattrs = parser.isSet(dropXattrs);
    if (options.dropXattrs && options.command != CliOptions::Command::zip)
        return usageError(QCoreApplication::translate("CliOptions", "--drop-xattrs is for zip"));
    // As with --after, a count that can't be read is refused, so that an unset value keeps its one
    // meaning, the window's setting.
    if (parser.isSet(jobs)) {
        const std::optional<JobCount> count = JobCount::fromRaw(parser.value(jobs));
        if (!count)
            return usageError(
                QCoreApplication::translate("CliOptions", "--jobs takes a number from 1 to %1 or auto, not \"%2\"")
                    .arg(JobCount::most)
                    .arg(parser.value(jobs)));
        options.jobs = count;
    }
    if (parser.isSet(olderThan)) {
        // parse() gives none both for a wrong form and for a span over the limit, so one message
        // names the two rules.
        options.olderThan = AgeLimit::parse(parser.value(olderThan));
        if (!options.olderThan)
            return usageError(
                QCoreApplication::translate("CliOptions",
                                            "--older-than takes a count and a unit, h, d or w, such as 12h, 90d or 6w "
                                            "(at most 100 years), not \"%1\"")
                    .arg(parser.value(olderThan)));
        // Comes after the value's own check: unzip --older-than 5x hears about 5x first.
        if (options.command == CliOptions::Command::unzip)
            return usageError(QCoreApplication::translate(
                "CliOptions", "--older-than is for zip and scan: unzip restores every zip it finds"));
    }
    options.notify = parser.isSet(notify);
    // The options for zip alone were refused further up, so only the remaining ones that make no
    // sense for a check are tested here.
    if (options.command == CliOptions::Command::check && (options.dryRun || options.after || options.olderThan))
        return usageError(QCoreApplication::translate(
            "CliOptions", "check changes nothing and takes only --json, --quiet, --jobs, --report and --notify"));
    // Values have been checked by now: a scan with an unreadable --after value hears about that
    // value, not about the option being out of place.
    if (options.command == CliOptions::Command::scan
        && (options.dryRun || options.after || options.reportFile || options.notify || parser.isSet(jobs)))
        return usageError(
            QCoreApplication::translate("CliOptions", "scan changes nothing and takes only --json and --older-than"));
    // Holds only what this command line said; what it left open is still unset, for choices() to
    // fill from the saved settings.
    return options;
}
