/*
 * Turns the model's state into text: a report of all items, a short name for an item and a
 * one-line description of a drive. report and shownReport both go through reportOf, and
 * ReportWords tells it which language to use by pointing at functions and at members of the
 * status. The two kinds of report therefore share one layout and differ in their words. The code
 * only reads the model.
 */
#include "model/AppModel.h"

#include "core/ModeWords.h"
#include "model/ByteCountFormat.h"
#include "model/PathText.h"
#include "support/OneLine.h"

#include <QCoreApplication>

namespace {

// The report's texts, in English or in the user's language.
struct ReportWords {
    QString (*say)(const char *);
    QString (*size)(std::int64_t, const QLocale &);
    // Pointers to members: a status carries its text in two forms, and reportOf reads the one
    // chosen here with ->*.
    QString ItemStatus::Failed::*failure;
    QString ItemStatus::Done::*replaced;
};

QString english(const char *text) { return QString::fromUtf8(text); }
// The context must be the same "Report" as in the QT_TRANSLATE_NOOP marks below; with no match Qt
// returns the English text.
QString translated(const char *text) { return QCoreApplication::translate("Report", text); }

// whyNotDone, when given, also makes each item's line one line.
QString reportOf(const AppModel &model, ReportWords words,
                 const std::function<QString(const SidecarItem &)> &whyNotDone = {})
{
    const AppModel::Mode mode = model.mode();
    const auto &root = model.root();
    // The title comes first and an empty line second, which lets the end of the function reach the
    // title as lines.first().
    QStringList lines{
        QStringLiteral("Tolvane (%1): %2").arg(ModeWords::of(mode).raw, root ? pathText(*root) : QString()), QString()};
    // The marks only make the texts known to the translation tools; words.say translates them
    // later. The zip wording is the default, and the other two modes replace it.
    const char *notDone = QT_TRANSLATE_NOOP("Report", "· %1 (not zipped)");
    const char *notDoneBecause = QT_TRANSLATE_NOOP("Report", "· %1 (not zipped: %2)");
    if (mode == AppModel::Mode::unzip) {
        notDone = QT_TRANSLATE_NOOP("Report", "· %1 (not unzipped)");
        notDoneBecause = QT_TRANSLATE_NOOP("Report", "· %1 (not unzipped: %2)");
    } else if (mode == AppModel::Mode::check) {
        notDone = QT_TRANSLATE_NOOP("Report", "· %1 (not checked)");
        notDoneBecause = QT_TRANSLATE_NOOP("Report", "· %1 (not checked: %2)");
    }
    for (const SidecarItem &item : model.items()) {
        const QString path = pathText(item.path);
        const ItemStatus status = model.statusOf(item.path);
        if (const auto *done = status.as<ItemStatus::Done>()) {
            // The mode is tested before the kind, since a check makes nothing and has no count or
            // size to tell.
            if (mode == AppModel::Mode::check)
                lines << words.say(QT_TRANSLATE_NOOP("Report", "✓ %1 (sound)")).arg(path);
            else if (item.kind == SidecarItem::Kind::archive)
                lines << words.say(QT_TRANSLATE_NOOP("Report", "✓ %1 (%2 files unzipped)"))
                             .arg(path, QString::number(item.fileCount));
            else
                lines << words.say(QT_TRANSLATE_NOOP("Report", "✓ %1 (%2 files → %3)"))
                             .arg(path, QString::number(item.fileCount), words.size(done->size, QLocale()));
            // Added to the item's own line, after its closing bracket, and not as a line of its
            // own.
            if (!(done->*words.replaced).isEmpty())
                lines.back() += QStringLiteral("; ") + done->*words.replaced;
        } else if (const auto *failure = status.as<ItemStatus::Failed>()) {
            // Both values go in with one arg call, so a "%2" inside a path is left as it is. The
            // failure text is already in the chosen language and doesn't pass through say.
            lines << QStringLiteral("✗ %1: %2").arg(path, failure->*words.failure);
        } else if (const QString why = whyNotDone ? whyNotDone(item) : QString(); !why.isEmpty()) {
            // The reason is asked for only when an item is neither done nor failed; an empty one
            // falls through to the plain wording.
            lines << words.say(notDoneBecause).arg(path, why);
        } else {
            lines << words.say(notDone).arg(path);
        }
        // Must happen before the join: a line break in a path or a message would otherwise look
        // like another item.
        if (whyNotDone)
            lines.back() = oneLine(lines.back());
    }
    if (whyNotDone)
        lines.first() = oneLine(lines.first());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// No whyNotDone is given, so line breaks within a message stay in this report.
QString AppModel::report() const { return reportOf(*this, {english, byteCountText, &ItemStatus::Failed::message, &ItemStatus::Done::replaced}); }

QString AppModel::shownReport(const std::function<QString(const SidecarItem &)> &whyNotDone) const
{
    return reportOf(*this, {translated, shownByteCount, &ItemStatus::Failed::shown, &ItemStatus::Done::replacedShown},
                    whyNotDone);
}

QString AppModel::shownReport() const
{
    return reportOf(*this, {translated, shownByteCount, &ItemStatus::Failed::shown, &ItemStatus::Done::replacedShown});
}

// With the root /Photos/2024, an item /Photos/2024/May/Sub gives the parent /Photos/2024/May, the
// rest "/May" and the name "2024/May". An item directly in the root gets just "2024". When the
// item is the root itself, or no root is set, a full path is returned.
QString AppModel::displayName(const SidecarItem &item) const
{
    if (!root_)
        return pathText(item.path);
    const QString parent = pathText(item.path.parent_path());
    if (item.path == *root_)
        return parent;
    // Cuts by length without comparing, so it relies on the item lying under the root.
    QString rest = parent.mid(pathText(*root_).size());
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    const QString rootName = pathText(root_->filename());
    return rest.isEmpty() ? rootName : rootName + QLatin1Char('/') + rest;
}

QString AppModel::volumeSummary(const std::optional<VolumeInfo> &volume)
{
    if (!volume)
        return QStringLiteral("Drive unknown.");
    QString kind;
    // Only a definite false makes the drive a network one. An unknown isLocal goes on to the next
    // test, where an unknown isInternal reads as external.
    if (volume->isLocal == false)
        kind = QStringLiteral("network");
    else
        kind = volume->isInternal == true ? QStringLiteral("internal") : QStringLiteral("external");
    const QString free = volume->availableBytes ? byteCountText(*volume->availableBytes) : QStringLiteral("unknown");
    return QStringLiteral("Drive: %1, %2, %3, %4 free.")
        .arg(volume->name.value_or(QStringLiteral("?")), kind, volume->format.value_or(QStringLiteral("?")), free);
}
