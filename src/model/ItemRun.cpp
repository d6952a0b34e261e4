/*
 * Takes one item through a run: lock and tidy, make or reuse the result, check it, then remove the
 * source if the after-action asks for it. process sets this order, and the steps hand on what they
 * found through members, such as the result's identity and size, the record of the folder and
 * whether the source is gone already. The disk work is done on workers while the coroutine waits
 * for it, so the steps don't touch those members at the same time. A cancel puts the item back to
 * pending, and an error marks it failed.
 */
#include "model/ItemRun.h"

#include "core/Cancelled.h"
#include "core/ModeWords.h"
#include "core/SystemError.h"
#include "engine/ItemLock.h"
#include "engine/Leftovers.h"
#include "engine/OutgoingFolder.h"
#include "engine/Ownership.h"
#include "engine/PendingZip.h"
#include "engine/SourceRemoval.h"
#include "engine/Unzipper.h"
#include "engine/ZipProof.h"
#include "engine/Zipper.h"
#include "model/ByteCountFormat.h"
#include "model/ModelLogging.h"
#include "model/Sleep.h"
#include "model/StepWord.h"
#include "support/Duration.h"
#include "support/Worker.h"

#include <qcoro/qcorofuture.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

namespace {

QString describe(const std::exception &error) { return QString::fromStdString(error.what()); }

QString fileName(const std::filesystem::path &path) { return QString::fromStdString(path.filename().native()); }

} // namespace

ItemRun::ItemRun(const SidecarItem &item, const Setup &setup, std::stop_token stop)
    : item_(item), setup_(setup), stop_(std::move(stop))
{
}

void ItemRun::logStep(const QString &text) const { setup_.log(QStringLiteral("  ") + text); }

void ItemRun::stepDone(const QString &label)
{
    // One reading of the clock ends this step and starts the next, so the logged times neither
    // overlap nor leave a gap.
    const auto now = setup_.clock.monotonic();
    logStep(QStringLiteral("%1 in %2").arg(label, Duration::logDescription(now - stepStart_)));
    stepStart_ = now;
}

void ItemRun::fail(const std::exception &error)
{
    // stepWord names the step from the status still set, so this line has to be logged before the
    // status turns to failed. The false given there says that no removal is left, so the next run
    // does the whole item again.
    logStep(QStringLiteral("FAILED %1 after %2: %3")
                .arg(stepWord(setup_.mode, setup_.statuses.of(item_.path)),
                     Duration::logDescription(setup_.clock.monotonic() - stepStart_), describe(error)));
    set(ItemStatus::failed(describe(error), false, Zipper::reasonOf(error).shown()));
}

void ItemRun::noteReplaced(const std::optional<std::filesystem::path> &keptAs)
{
    const ModeWords &words = ModeWords::of(item_);
    const ModeWords shown = ModeWords::shown(item_);
    // Two wordings of the same fact: the plain one goes to the log, the shown one to the row.
    // Without a name in keptAs, what was replaced went to the Trash.
    replaced_ = keptAs ? words.replacedKeptAs.arg(fileName(*keptAs)) : words.replacedToTrash;
    replacedShown_ = keptAs ? shown.replacedKeptAs.arg(fileName(*keptAs)) : shown.replacedToTrash;
}

SetAside ItemRun::trash() const
{
    // Captures the platform and not this item, so the callable may be handed to a worker by value;
    // the platform services must outlive it.
    return [platform = &setup_.platform](const std::filesystem::path &path) { platform->moveToTrash(path); };
}

QCoro::Task<> ItemRun::process()
{
    stepStart_ = setup_.clock.monotonic();
    // Only a failure that left nothing but the removal undone makes this a removal retry. zip and
    // unzip then try to prove the earlier result instead of making it again.
    const auto *failedBefore = setup_.statuses.of(item_.path).as<ItemStatus::Failed>();
    removalRetry_ = failedBefore && failedBefore->removalLeft; // read before any status changes
    qCDebug(lcModel) << "item" << item_.path.c_str() << "retrying its removal:" << removalRetry_
                     << "after-action:" << rawValue(setup_.after);
    const bool zipping = item_.kind == SidecarItem::Kind::folder;
    const bool readOnly = ModeWords::of(setup_.mode).readOnly;
    try {
        if (readOnly) // no lock, no tidying: a check changes nothing
            co_await prove();
        else if (!co_await lockAndTidy())
            co_return;
        else if (zipping)
            co_await zip();
        else
            co_await unzip();
    } catch (const Cancelled &) {
        // As in fail, the step's word is read before the status changes.
        logStep(QStringLiteral("Stopped by cancel while %1, nothing changed")
                    .arg(stepWord(setup_.mode, setup_.statuses.of(item_.path))));
        set(ItemStatus::pending());
        co_return;
    } catch (const std::exception &error) {
        fail(error);
        co_return;
    }
    // The folder is gone from its path, but tidying found a leftover whose removal is still open.
    // The item ends as a failed removal rather than as done, so a retry takes up just that.
    if (sourceGone_ && outgoingLeft_) {
        failRemoval(*outgoingLeft_);
        co_return;
    }
    // Outside the try above, as removeSource reports its own failures with its own status and a
    // cancel there must not turn the item back to pending. With the source already gone there is
    // nothing to remove.
    if (!sourceGone_ && !readOnly && setup_.after != AfterAction::keep) {
        set(ItemStatus::removing());
        if (!co_await removeSource())
            co_return;
    }
    set(ItemStatus::doneWith(resultSize_, replaced_, replacedShown_));
    logStep(QStringLiteral("Done: %1 %2").arg(byteCountText(resultSize_), ModeWords::of(setup_.mode).resultNoun));
}

// The lock is held to the end of the item, through every step and wait;
// taken, as the leftovers are dealt with, off the main thread.
QCoro::Task<bool> ItemRun::lockAndTidy()
{
    struct Start {
        std::shared_ptr<const ItemLock> lock;
        std::vector<Leftovers::Leftover> leftovers;
    };
    // The leftovers are touched only with the lock held; without it they could be those of a run
    // still at work. The item is copied in, so the worker doesn't reach into this object.
    const auto lockAndTidy = [item = item_] {
        auto lock = std::make_shared<const ItemLock>(item.path.parent_path());
        return Start{lock, lock->held() ? Leftovers::removeStale(item) : std::vector<Leftovers::Leftover>{}};
    };
    const Start start = (co_await onWorker(lockAndTidy)).take();
    // Not a failure: the item goes back to pending for a later run, and the false makes process
    // stop without touching anything.
    if (!start.lock->held()) {
        qCDebug(lcModel) << "item lock held elsewhere:" << item_.path.parent_path().c_str();
        logStep(QStringLiteral("Skipped: another run is working on this folder"));
        set(ItemStatus::pending());
        co_return false;
    }
    // Kept in a member, as the local would let go of the lock when this coroutine returns, before
    // the work has begun.
    lock_ = start.lock;
    for (const Leftovers::Leftover &leftover : start.leftovers) {
        const QString name = QString::fromStdString(leftover.name);
        logStep(!leftover.fate ? QStringLiteral("Removed %1, left by an interrupted run").arg(name)
                               : QStringLiteral("Found %1, left by an interrupted run: %2")
                                     .arg(name, QString::fromStdString(leftover.fate->english())));
        // foundOutgoing_ lets folderAlreadyGone take a missing folder for one already zipped;
        // outgoingLeft_ is the reason process gives if its removal is still open.
        foundOutgoing_ = foundOutgoing_ || leftover.outgoing;
        if (leftover.removalLeft)
            outgoingLeft_ = leftover.fate;
    }
    // The tidying isn't to count in the time logged for the first step of the work.
    stepStart_ = setup_.clock.monotonic();
    co_return true;
}

void ItemRun::takeRecord()
{
    // Both checkExistingZip and zip need the record. When the zip beside the folder fails its
    // check, the one taken for it is used again, and the sample gathered with it, without a second
    // walk.
    if (recorded_)
        return;
    // The same walk that records the folder feeds the sample, if storing is asked for; otherwise
    // the visitor stays empty.
    WalkVisit sampling;
    if (setup_.storeIncompressible)
        sampling = std::bind_front(&Incompressible::Sample::see, &sample_);
    record_ = FolderRecord::take(item_.path, stop_, setup_.dropXattrs, sampling);
    // Set after the record is complete, so one that was broken off by an error or a cancel doesn't
    // pass for taken.
    recorded_ = true;
}

void ItemRun::logUnkept() const
{
    const FolderRecord::Unkept &unkept = record_.unkept();
    const QString example = QString::fromStdString(unkept.example);
    const QString attribute = QString::fromStdString(unkept.attribute);
    // One item is named without a count, several with the count and one example; none logs
    // nothing.
    if (unkept.items == 1)
        logStep(QStringLiteral("Not kept in the zip: the extended attributes of %1 (%2)").arg(example, attribute));
    else if (unkept.items > 1)
        logStep(QStringLiteral("Not kept in the zip: the extended attributes of %1 files or folders (e.g. %2: %3)")
                    .arg(fileCountText(std::int64_t(unkept.items)), example, attribute));
}

// A retry whose zip was made and checked before, and only its folder's
// removal failed, or a folder whose zip is beside it already: the zip there
// is proven again, contents and all, rather than made anew. A zip that
// holds every file of the folder is never replaced by one that may hold
// fewer.
QCoro::Task<bool> ItemRun::checkExistingZip()
{
    if (!removalRetry_ && !item_.hasCounterpart) // the scan saw none
        co_return false;
    const std::filesystem::path zip = Zipper::zipBeside(item_.path);
    set(ItemStatus::checking());
    // What the folder gained since that the zip can't hold keeps it: the
    // item fails, as a zip made anew can't hold it either.
    const auto record = [this] { takeRecord(); };
    (co_await onWorker(record)).take();
    // Taking the record stays outside this try: a failure caught here merely leads to zipping
    // again, while one there has to fail the item.
    try {
        const auto checkExisting = [this, zip]() -> std::optional<FileIdentity> {
            // Read before the check, so it is that of the file about to be proven; read
            // afterwards, it could belong to a file put there in the meantime.
            const std::optional<FileIdentity> identity = FileIdentity::of(zip);
            // Only the user's own zip may stand for the folder: another user
            // of a shared folder could take theirs away again.
            if (!identity || !Ownership::isOurs(zip))
                return std::nullopt;
            // Names, sizes and times first: most zips beside a folder that
            // is being zipped again are older than it.
            if (!removalRetry_ && Zipper::differences(zip, item_.path, item_.path.filename().native(), nullptr, stop_))
                return std::nullopt;
            Zipper::check(zip, item_.path, stop_, Zipper::Proof::contents);
            return identity;
        };
        const std::optional<FileIdentity> proven = (co_await onWorker(checkExisting)).take();
        // No zip there, someone else's, or one that differs from the folder: zip goes on and makes
        // a new one.
        if (!proven)
            co_return false;
        zipIdentity_ = *proven;
    } catch (const Cancelled &) {
        // Caught ahead of the general case, which would take a cancel for a failed check and start
        // zipping.
        throw;
    } catch (const std::exception &error) {
        qCDebug(lcModel) << "the existing zip failed its check; zipping again";
        // Logged on a retry alone, where the zip had passed its check before. Otherwise an
        // outdated zip beside a folder is ordinary.
        if (removalRetry_)
            logStep(QStringLiteral("Existing zip failed its check, zipping again: %1").arg(describe(error)));
        co_return false;
    }
    result_ = zip;
    resultSize_ = zipIdentity_.size;
    stepDone(QStringLiteral("Existing zip checked"));
    logUnkept();
    co_return true;
}

// The folder went in an interrupted run, and tidying found what it left:
// the zip beside is the result.
QCoro::Task<bool> ItemRun::folderAlreadyGone()
{
    const auto look = [path = item_.path] {
        struct stat status;
        // lstat doesn't follow links, so a link at the path counts as something there. Just ENOENT
        // proves the folder gone; an error such as a refused access says nothing about it and
        // gives no result.
        return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT
                   ? FileIdentity::of(Zipper::zipBeside(path))
                   : std::nullopt;
    };
    // Without a sign that an earlier run had got as far as the removal, a missing folder must not
    // be passed off as zipped because some zip lies beside it.
    if (!foundOutgoing_ && !removalRetry_)
        co_return false;
    const std::optional<FileIdentity> zip = (co_await onWorker(look)).take();
    if (!zip)
        co_return false;
    result_ = Zipper::zipBeside(item_.path);
    resultSize_ = zip->size;
    co_return true;
}

QCoro::Task<> ItemRun::zip()
{
    // The assignment is meant: process reads sourceGone_ to skip the removal. This comes before
    // checkExistingZip, which walks the folder and would fail on a missing one.
    if ((sourceGone_ = co_await folderAlreadyGone()))
        co_return;
    if (co_await checkExistingZip())
        co_return;
    set(ItemStatus::working(0));
    // Declared out here because the worker fills it through a reference and the log line below
    // reads it; the coroutine's frame keeps it alive across the wait.
    std::vector<std::string> stored;
    const auto zipFolder = [this, &stored, progress = setup_.statuses.streamingProgress(item_.path)] {
        // The record has to be there before the zip is made, so that a change to the folder during
        // the zipping can still be told from it when the folder is checked again before its
        // removal.
        takeRecord();
        stored = sample_.extensions(item_.path, stop_);
        return std::make_shared<PendingZip>(Zipper::zip(item_.path, progress, stop_, stored));
    };
    std::shared_ptr<PendingZip> pending = (co_await onWorker(zipFolder)).take();
    stepDone(QStringLiteral("Zipped"));
    if (!stored.empty()) {
        QStringList endings;
        for (const std::string &ending : stored)
            endings << QString::fromStdString(ending);
        logStep(QStringLiteral("Stored without compressing: %1").arg(endings.join(QStringLiteral(", "))));
    }
    // Here and not when the record is taken, since takeRecord runs on a worker and may serve two
    // steps.
    logUnkept();
    set(ItemStatus::checking());
    // No delay is asked for when stepDelay is zero. A false from sleepFor is handled as a stop
    // during the wait, and takes the same way out through process as other cancels.
    if (setup_.stepDelay > std::chrono::milliseconds::zero() && !co_await sleepFor(setup_.stepDelay, stop_))
        throw Cancelled();
    // Only a proven zip takes the name; one that fails goes here, on the worker.
    const auto checkZip = [this, pending = std::move(pending), trash = trash()]() mutable {
        const std::shared_ptr<PendingZip> held = std::exchange(pending, {});
        // check throws when the zip doesn't match the folder, and install is then not reached, so
        // an older zip beside the folder stays where it is.
        Zipper::check(held->zip(), item_.path, stop_);
        return Zipper::install(*held, item_.path, trash);
    };
    const Zipper::Installed installed = (co_await onWorker(checkZip)).take();
    result_ = installed.path;
    // The identity of the zip under its final name, which removeSource hands on when the folder is
    // checked against it once more.
    zipIdentity_ = installed.zip;
    resultSize_ = installed.zip.size;
    if (installed.replaced)
        noteReplaced(installed.olderKeptAs);
    stepDone(replaced_.isEmpty() ? QStringLiteral("Checked") : QStringLiteral("Checked (%1)").arg(replaced_));
}

QCoro::Task<> ItemRun::unzip()
{
    // Set before the branches, as the early return below needs it too.
    resultSize_ = item_.byteSize;
    // The folder was restored before and just the zip's removal failed. Unzipping again would put
    // that folder aside for an identical one, so the zip is merely vetted, for the identity and
    // the leftOut flag that removeSource needs.
    if (removalRetry_ && Unzipper::restoredBeside(item_.path)) {
        qCDebug(lcModel) << "restored in an earlier run; vetting the zip before its removal";
        const auto vetExisting = [path = item_.path] { return Unzipper::vetted(path); };
        const Unzipper::Result vetted = (co_await onWorker(vetExisting)).take();
        zipIdentity_ = vetted.zip;
        zipLeftOut_ = vetted.leftOut;
        co_return;
    }
    set(ItemStatus::working(0));
    const auto unzipArchive = [this, trash = trash(), progress = setup_.statuses.streamingProgress(item_.path)] {
        return Unzipper::unzip(item_.path, trash, progress, stop_);
    };
    // Declared before the try, as its values are used after it.
    Unzipper::Result unzipped;
    try {
        unzipped = (co_await onWorker(unzipArchive)).take();
    } catch (const Unzipper::SetAsideFailed &error) {
        // Where what is in the way goes is this run's choice, and so are the words.
        throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "A %1 folder is already here and couldn't be moved "
                                                                  "to the Trash (%2). Nothing was changed."),
                                     {error.destination.filename().native(), error.reason}));
    }
    zipIdentity_ = unzipped.zip;
    // Remembered for removeSource, which won't delete a zip that holds more than was restored.
    zipLeftOut_ = unzipped.leftOut;
    // No name is passed, as a folder set aside goes to the Trash and isn't kept beside under
    // another name.
    if (unzipped.setAside)
        noteReplaced(std::nullopt);
    stepDone(replaced_.isEmpty() ? QStringLiteral("Unzipped and checked")
                                 : QStringLiteral("Unzipped and checked (%1)").arg(replaced_));
}

QCoro::Task<> ItemRun::prove()
{
    set(ItemStatus::working(0));
    const auto proveZip = [path = item_.path, stop = stop_, progress = setup_.statuses.streamingProgress(item_.path)] {
        ZipProof::prove(path, path.stem().native(), progress, stop);
        // Needed just for the size that is reported; if the file can't be looked up after its
        // proof, 0 is reported and the check still counts as passed.
        const std::optional<FileIdentity> identity = FileIdentity::of(path);
        return identity ? std::int64_t(identity->size) : 0;
    };
    resultSize_ = (co_await onWorker(proveZip)).take();
    stepDone(QStringLiteral("Checked"));
}

// Not under the run's stop: a removal once begun is finished.
QCoro::Task<bool> ItemRun::removeSource()
{
    const bool toTrash = setup_.after == AfterAction::trash;
    const QString removedLabel = toTrash ? QStringLiteral("Moved to Trash") : QStringLiteral("Deleted");
    // An empty SetAside stands for deleting, so the same calls below serve both after-actions.
    const SetAside trash = toTrash ? this->trash() : SetAside();
    try {
        if (item_.kind == SidecarItem::Kind::folder) {
            // The folder leaves its path in one step before it is checked
            // again: a file the photo editor or a sync client saves to that
            // path afterwards makes a new folder there, which stays.
            const auto take = [path = item_.path, trash] { return takeFolder(path, trash); };
            const OutgoingFolder outgoing = (co_await onWorker(take)).take();
            // With the Trash, taking the folder already is the removal, so it is logged here,
            // before the recheck. When deleting, the folder is merely out of its path by now, and
            // the label waits until remove has run.
            if (toTrash)
                stepDone(removedLabel);
            try {
                // Captures by reference, which holds because this coroutine waits for the worker,
                // and its frame keeps outgoing alive meanwhile.
                const auto recheck = [&] { outgoing.check(result_, zipIdentity_, record_); };
                (co_await onWorker(recheck)).take();
            } catch (const Zipper::Failure &error) {
                qCDebug(lcModel) << "the folder changed after it was zipped; it stays:" << error.what();
                // fail and not failRemoval: the zip no longer matches the folder, so the next run
                // has to treat the item afresh rather than retry a removal. Other errors pass on
                // to the outer catch.
                fail(error);
                co_return false;
            }
            stepDone(QStringLiteral("Checked again"));
            const auto removal = [&] { outgoing.remove(result_, record_); };
            (co_await onWorker(removal)).take();
            if (!toTrash)
                stepDone(removedLabel);
        } else {
            // What the zip holds beyond the folder is nowhere else: such a
            // zip is never deleted.
            const bool trashInstead = zipLeftOut_ && !toTrash;
            const auto removal = [path = item_.path, identity = zipIdentity_,
                                  trash = trashInstead ? this->trash() : trash] { removeZip(path, identity, trash); };
            try {
                (co_await onWorker(removal)).take();
            } catch (const SystemError &error) {
                // Where the Trash was the user's own choice the plain error will do. Where it
                // stood in for deleting, the message has to say why the zip wasn't deleted.
                if (!trashInstead)
                    throw;
                throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "%1 holds Mac entries (__MACOSX) that "
                                                                          "weren't restored and couldn't be moved to "
                                                                          "the Trash (%2), so it was kept."),
                                             {item_.path.filename().native(), error.what()}));
            }
            stepDone(trashInstead ? QStringLiteral("Moved to Trash, not deleted: the zip holds __MACOSX entries (a "
                                                   "Mac's Finder tags, comments, resource forks) that weren't restored")
                                  : removedLabel);
        }
    } catch (const std::exception &error) {
        // The result is made and checked by now, so what went wrong concerns the source alone, and
        // a retry can keep the result.
        failRemoval(Zipper::reasonOf(error));
        co_return false;
    }
    co_return true;
}

void ItemRun::failRemoval(const Phrase &reason)
{
    // The true marks the removal as left to do; the next run reads it into removalRetry_. Unlike
    // in fail, the status can be set before the log line, which names the step itself.
    const QString english = QString::fromStdString(reason.english());
    set(ItemStatus::failed(ModeWords::of(item_).removalFailed.arg(english), true,
                           ModeWords::shown(item_).removalFailed.arg(reason.shown())));
    logStep(QStringLiteral("FAILED removing after %1: %2")
                .arg(Duration::logDescription(setup_.clock.monotonic() - stepStart_), english));
}
