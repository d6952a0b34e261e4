// A whole headless run through the application model, as the window would
// start it: scan the folder, then zip every CaptureOne folder under it (or,
// with "unzip" before the folder, unzip every CaptureOne.zip). Prints the
// wall times and the worst lateness of a 10 ms timer on the main thread while
// scanning and running, and how many status changes each item cost.
// Settings come from the command line: -afterZip delete, -afterUnzip delete.
#include "model/AppModel.h"
#include "platform/Settings.h"
#include "platform/SystemServices.h"
#include "support/ActivityLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Settings settings(app.arguments());
    QStringList folders = settings.positionalArguments();
    const bool unzip = folders.size() == 2 && folders.first() == "unzip";
    if (unzip)
        folders.removeFirst();
    if (folders.size() != 1) {
        std::fprintf(stderr, "usage: bench_run [-afterZip|-afterUnzip delete|trash|keep] [unzip] FOLDER\n");
        return 2;
    }
    SystemServices platform(settings);
    AppModel model(platform);
    model.setAnnounces(false);
    if (unzip)
        model.setMode(AppModel::Mode::unzip);

    // The main thread's responsiveness: how late a 10 ms tick comes.
    QElapsedTimer sinceTick;
    qint64 worstLateness = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        worstLateness = std::max(worstLateness, sinceTick.nsecsElapsed() / 1'000'000 - 10);
        sinceTick.restart();
    });

    qint64 statusChanges = 0;
    QObject::connect(&model, &AppModel::statusChanged, &model, [&](const std::filesystem::path &) { ++statusChanges; });

    QElapsedTimer clock;
    qint64 scanMs = 0, scanLateness = 0;
    QObject::connect(&model, &AppModel::phaseChanged, &model, [&] {
        if (model.phase() == AppModel::Phase::ready) {
            scanMs = clock.elapsed();
            scanLateness = worstLateness;
            worstLateness = 0;
            clock.restart();
            QElapsedTimer call;
            call.start();
            model.run(model.remaining(), model.preferences());
            std::printf("run_start_call_ms %.1f\n", double(call.nsecsElapsed()) / 1e6);
        } else if (model.phase() == AppModel::Phase::finished) {
            const qint64 runMs = clock.elapsed();
            std::int64_t files = 0;
            for (const SidecarItem &item : model.runner().items())
                files += item.fileCount;
            const size_t items = model.runner().items().size();
            std::printf("scan_ms %lld\nscan_worst_main_thread_delay_ms %lld\n", scanMs, scanLateness);
            std::printf("run_ms %lld\nrun_worst_main_thread_delay_ms %lld\n", runMs, worstLateness);
            std::printf("items %zu\nfiles %lld\nfailed %zu\n", items, (long long)files, model.failed().size());
            std::printf("status_changes_per_item %.1f\nstatus_changes_per_second %.1f\n",
                        double(statusChanges) / double(std::max<size_t>(items, 1)),
                        double(statusChanges) * 1000.0 / double(std::max<qint64>(runMs, 1)));
            ActivityLog::shared().drain();
            app.quit();
        }
    });

    sinceTick.start();
    tick.start(10);
    clock.start();
    model.open(folders.first().toStdString());
    return app.exec();
}
