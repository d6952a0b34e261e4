#pragma once

#include "core/AfterAction.h"
#include "core/AppModelTypes.h"
#include "core/Phrase.h"
#include "core/PlatformServices.h"
#include "core/SidecarItem.h"
#include "engine/FileIdentity.h"
#include "engine/FolderRecord.h"
#include "engine/Incompressible.h"
#include "engine/SetAside.h"
#include "model/Clock.h"
#include "model/ItemStatuses.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class ItemLock;

// One item's way through a run, in the steps its log block tells: the lock
// and what an interrupted run left, the zip and its check or the unzip, then
// the source's removal; in a check, the zip's proof alone. Ends with the item done or failed, or pending again
// when cancelled or locked by another run. Lives in the run's loop for the
// length of process().
class ItemRun {
public:
    struct Setup {
        ItemStatuses &statuses;
        PlatformServices &platform;
        const Clock &clock;
        AppModelTypes::Mode mode = AppModelTypes::Mode::zip;
        AfterAction after = AfterAction::keep;
        bool storeIncompressible = false;
        // Whether a folder whose extended attributes or ACLs a zip can't
        // hold is zipped without them rather than kept.
        bool dropXattrs = false;
        std::chrono::milliseconds stepDelay{0};
        // Writes a line to the item's block of the log.
        std::function<void(const QString &)> log;
    };

    ItemRun(const SidecarItem &item, const Setup &setup, std::stop_token stop);

    QCoro::Task<> process();

private:
    // Each step throws what stops the item: Cancelled or the engine's errors.
    QCoro::Task<bool> lockAndTidy();
    // Whether the zip beside the folder holds every file of it already, so
    // that only the removal is left to do.
    QCoro::Task<bool> checkExistingZip();
    // Whether what an interrupted removal left was all that was left to do.
    QCoro::Task<bool> folderAlreadyGone();
    QCoro::Task<> zip();
    QCoro::Task<> unzip();
    // Proves the zip as an unzip would, reading it only.
    QCoro::Task<> prove();
    // Whether the source went, or stays with the item failed.
    QCoro::Task<bool> removeSource();

    void set(ItemStatus status) { setup_.statuses.set(item_.path, std::move(status)); }
    void logStep(const QString &text) const;
    void stepDone(const QString &label);
    // Takes the folder's record, on the worker, once an item: one taken to
    // check a zip beside serves the zip made anew too, being older still.
    void takeRecord();
    void logUnkept() const;
    void fail(const std::exception &error);
    // The result is proven, but its source could not go.
    void failRemoval(const Phrase &reason);
    // What stood where the result is went to the Trash, or was kept as keptAs.
    void noteReplaced(const std::optional<std::filesystem::path> &keptAs);
    SetAside trash() const;

    const SidecarItem &item_;
    Setup setup_;
    std::stop_token stop_;
    bool removalRetry_ = false;
    // Tidying found a folder on its way out beside the item, and what it
    // found of it when the zip holds it but it could not go.
    bool foundOutgoing_ = false;
    bool sourceGone_ = false; // nothing is left to remove
    std::optional<Phrase> outgoingLeft_;
    std::chrono::steady_clock::time_point stepStart_;
    std::shared_ptr<const ItemLock> lock_;
    // The result's path and size, and what the source's removal compares
    // with: the zip as checked or vetted, and in zip mode the folder as it
    // was before it was zipped.
    std::filesystem::path result_;
    std::int64_t resultSize_ = 0;
    QString replaced_, replacedShown_; // what became of what stood where the result is
    FileIdentity zipIdentity_;
    bool zipLeftOut_ = false; // the zip holds entries not restored: it is trashed, never deleted
    FolderRecord record_;
    bool recorded_ = false;
    Incompressible::Sample sample_; // gathered by the record's walk when storing what doesn't compress
};
