/*
 * Words the notification for a finished run from the footer's facts, the run's tally and, when
 * given, its figures. The body reuses the footer's summary, while headlineOf picks the single
 * count to announce, failures ahead of successes.
 */
#include "model/RunEndNotice.h"

#include <QCoreApplication>

namespace {

QString headlineOf(const FooterText::Facts &facts, const RunTally &run)
{
    const bool unzip = facts.mode == AppModel::Mode::unzip;
    if (facts.mode == AppModel::Mode::check)
        return run.failed > 0
                   ? QCoreApplication::translate("RunEndNotice", "%Ln zip(s) damaged", nullptr, int(run.failed))
                   : QCoreApplication::translate("RunEndNotice", "%Ln zip(s) sound", nullptr, int(run.done));
    // Any failure takes the headline: with 5 done and 2 failed it counts only the 2.
    if (run.failed > 0) {
        // The macro only marks the text for translation; translate then looks it up with the
        // count, which selects the plural form.
        const char *text = unzip ? QT_TRANSLATE_N_NOOP("RunEndNotice", "%Ln zip(s) failed")
                                 : QT_TRANSLATE_N_NOOP("RunEndNotice", "%Ln folder(s) failed");
        return QCoreApplication::translate("RunEndNotice", text, nullptr, int(run.failed));
    }
    // Nothing done, nothing failed: what the scan could not read is the news.
    if (run.done == 0 && facts.unreadable > 0)
        return FooterText::unreadable(facts.unreadable);
    const char *text = unzip ? QT_TRANSLATE_N_NOOP("RunEndNotice", "Unzipped %Ln zip(s)")
                             : QT_TRANSLATE_N_NOOP("RunEndNotice", "Zipped %Ln folder(s)");
    return QCoreApplication::translate("RunEndNotice", text, nullptr, int(run.done));
}

} // namespace

RunEndNotice RunEndNotice::of(const FooterText::Facts &facts, const RunTally &run,
                              const std::optional<RunFigures> &figures)
{
    QString body = FooterText::summary(facts);
    // Figures without a done item, as a read-only mode gives, would only add a line of zeros.
    if (figures && figures->items > 0)
        body += u'\n' + figures->text(facts.mode);
    return {headlineOf(facts, run), body};
}
