/*
 * Runs unzip's own test over a zip, then reads its index and vets the entries a restore would
 * write. When the counted test fails, a second, quiet run supplies the messages from which the
 * thrown phrase is made.
 */
#include "engine/ZipProof.h"

#include "core/Cancelled.h"
#include "core/Failure.h"
#include "core/Names.h"
#include "engine/EntryVetting.h"
#include "engine/ToolOutput.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace fs = std::filesystem;

namespace ZipProof {
namespace {

// The line unzip prints for each entry it tested.
const std::vector<std::string> tested{"testing:"};

bool says(const ZipRun::Result &result, QStringView words)
{
    return std::any_of(result.messages.begin(), result.messages.end(),
                       [words](const std::string &line) { return QString::fromUtf8(line).contains(words); });
}

// What the quiet test says of a damaged zip, in a sentence of ours where
// its words are known.
Phrase damage(const ZipRun::Result &result)
{
    // The lazy capture leaves out the padding before the verdict: "a/b.tif   bad CRC 1f2e3d4c
    // (should be 0a1b2c3d)" gives "a/b.tif".
    static const QRegularExpression badCrc(QStringLiteral("^(.+?) +bad CRC [0-9a-f]+ +\\(should be [0-9a-f]+\\)$"));
    for (const std::string &line : result.messages)
        if (const QRegularExpressionMatch match = badCrc.match(QString::fromUtf8(line)); match.hasMatch())
            return Phrase(QT_TRANSLATE_NOOP("Failure", "CRC error in %1."), {match.captured(1).toStdString()});
    // Asked before the broader "central directory" below, which unzip's advice on a missing end
    // also mentions.
    if (says(result, u"End-of-central-directory signature not found"))
        return Phrase(QT_TRANSLATE_NOOP("Failure", "The zip is cut short: its end is missing."));
    if (says(result, u"central file header signature not found") || says(result, u"central directory"))
        return Phrase(QT_TRANSLATE_NOOP("Failure", "The central directory can't be read."));
    return Phrase(QT_TRANSLATE_NOOP("Failure", "The zip didn't test clean:"))
        .then(ToolOutput::message("unzip", result));
}

ZipRun::Result test(const fs::path &zip, const std::string &options, const Progress &progress, std::stop_token stop)
{
    ZipRun tool(Names::unzipTool, zip.parent_path(), {options, zip.filename().native()}, tested, progress);
    ZipRun::Result result = tool.run(stop);
    // A stopped tool also ends with a nonzero status, so without this check a cancelled test would
    // be reported as a damaged zip.
    Cancelled::throwIfRequested(stop);
    return result;
}

} // namespace

std::vector<ZipIndex::Entry> prove(const fs::path &zip, const std::string &name, const Progress &progress,
                                   std::stop_token stop)
{
    Cancelled::throwIfRequested(stop);
    // The counted lines hide which entry failed; the quiet test names it.
    if (test(zip, "-t", progress, stop).status != 0)
        throw Zipper::Failure(damage(test(zip, "-tqq", {}, stop)));
    // Read only once the test has passed, so damage is described from unzip's messages before an
    // unreadable index can throw its own failure.
    std::vector<ZipIndex::Entry> entries = ZipIndex::entries(zip);
    EntryVetting::vet(EntryVetting::restored(entries), name);
    return entries;
}

} // namespace ZipProof
