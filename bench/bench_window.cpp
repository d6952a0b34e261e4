// The window over a folder of many items: the time from the end of the scan
// to the first painted frame, the main thread's frames while the list is
// scrolled from top to bottom and while a run updates statuses at full speed,
// and the memory the window adds to the bare model. During the run: the list's
// paints that leave part of its rows' room empty, and the time from a row's
// entering work to the first paint that shows it.
//   bench_window FOLDER [SECONDS_OF_RUN]
// A frame is one event the main thread handles from its loop, with all the
// work and painting it sets off.
#include "app/ContentView.h"
#include "app/ItemListModel.h"
#include "app/ItemListView.h"
#include "platform/Settings.h"
#include "platform/SystemServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            if (event->type() == QEvent::Paint && paintWatch && receiver == paintWatch && !firstPaint)
                firstPaint = clock.nsecsElapsed();
            return handled;
        }
        const QString what =
            recording ? QString("%1 %2").arg(receiver->metaObject()->className()).arg(int(event->type())) : QString();
        const qint64 start = clock.nsecsElapsed();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        if (recording) {
            const qint64 took = clock.nsecsElapsed() - start;
            frames.push_back(took);
            if (took > worst) {
                worst = took;
                worstWhat = what;
            }
        }
        return handled;
    }

    QElapsedTimer clock;
    qint64 worst = 0;
    QString worstWhat;
    bool recording = false;
    std::vector<qint64> frames;
    QObject *paintWatch = nullptr;
    qint64 firstPaint = 0;

private:
    int depth_ = 0;
};

// What the list's paints show of a run.
class ListWatch : public QObject {
public:
    explicit ListWatch(ItemListView *list) : list_(list)
    {
        list_->viewport()->installEventFilter(this);
        QObject::connect(&list_->rows(), &ItemListModel::leadChanged, this, [this](const QModelIndex &lead) {
            if (lead.isValid() && recording)
                waiting_.emplace(lead.row(), clock_.nsecsElapsed());
        });
        clock_.start();
    }

    bool recording = false;
    int paints = 0, empty = 0;
    std::vector<qint64> gaps; // ns from entering work to shown, per row shown
    std::size_t entered = 0;

    void finish()
    {
        recording = false;
        // rows that went through work between two paints were never shown
        entered = gaps.size() + waiting_.size();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !recording)
            return false;
        ++paints;
        const QRect area = static_cast<QPaintEvent *>(event)->rect();
        const QRect last = list_->visualRect(list_->rows().index(list_->rows().rowCount() - 1));
        bool covered = last.isValid();
        for (int y = area.top(); covered && y <= std::min(area.bottom(), last.bottom()); y += 4)
            covered = list_->indexAt({area.center().x(), y}).isValid();
        if (!covered)
            ++empty;
        const qint64 now = clock_.nsecsElapsed();
        for (auto row = waiting_.begin(); row != waiting_.end();) {
            if (list_->visualRect(list_->rows().index(row->first)).intersects(area)) {
                gaps.push_back(now - row->second);
                row = waiting_.erase(row);
            } else {
                ++row;
            }
        }
        return false;
    }

private:
    ItemListView *list_;
    QElapsedTimer clock_;
    std::map<int, qint64> waiting_;
};

long residentKilobytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void report(const char *name, std::vector<qint64> frames)
{
    if (frames.empty()) {
        std::printf("%s: no frames\n", name);
        return;
    }
    std::sort(frames.begin(), frames.end());
    qint64 busy = 0;
    for (const qint64 frame : frames)
        busy += frame;
    auto *timed = static_cast<TimedApplication *>(qApp);
    std::printf("%s: %zu frames, median %.2f ms, worst %.2f ms (%s), %.0f ms busy in all\n", name, frames.size(),
                double(frames[frames.size() / 2]) / 1e6, double(frames.back()) / 1e6, qPrintable(timed->worstWhat),
                double(busy) / 1e6);
    timed->worst = 0;
}

} // namespace

int main(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    app.clock.start();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window FOLDER [SECONDS_OF_RUN]\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const int runSeconds = argc > 2 ? std::atoi(argv[2]) : 15;

    Settings settings({QStringLiteral("bench_window"), QStringLiteral("-afterZip"), QStringLiteral("keep")});
    SystemServices platform(settings);
    AppModel model(platform);
    model.setAnnounces(false);

    // The bare model with its items, then the window over them.
    model.open(folder);
    if (!QTest::qWaitFor([&] { return model.phase() == AppModel::Phase::ready; }, 600000))
        return 1;
    const long bare = residentKilobytes();
    ContentView view(model);
    view.resize(700, 800);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;
    QTest::qWait(500);
    const long windowed = residentKilobytes();
    std::printf("items: %zu\n", model.items().size());
    std::printf("window memory above the bare model: %.1f MB\n", double(windowed - bare) / 1024);

    // A new scan: from its result to the list's first painted frame.
    ItemListView *list = view.list();
    qint64 scanEnd = 0;
    QObject::connect(&model, &AppModel::scannedChanged, &model, [&] {
        if (!model.scanned().empty())
            scanEnd = app.clock.nsecsElapsed();
    });
    app.paintWatch = list->viewport();
    app.firstPaint = 0;
    model.rescan();
    if (!QTest::qWaitFor([&] { return scanEnd && app.firstPaint > scanEnd; }, 600000))
        return 1;
    std::printf("scan end to first painted frame: %.2f ms\n", double(app.firstPaint - scanEnd) / 1e6);
    app.paintWatch = nullptr;
    QTest::qWait(2000); // the rest of the batched layout

    // Scrolling from top to bottom, three lines a step as a mouse wheel does.
    QScrollBar *bar = list->verticalScrollBar();
    bar->setValue(0);
    QTest::qWait(100);
    app.frames.clear();
    app.recording = true;
    const int step = 3 * list->fontMetrics().lineSpacing() * 2;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
    }
    app.recording = false;
    report("scrolling", app.frames);

    // A run at full speed, for a while, then cancelled.
    bar->setValue(0);
    QTest::qWait(100);
    app.frames.clear();
    app.recording = true;
    ListWatch watch(list);
    watch.recording = true;
    model.run(model.remaining(), model.preferences());
    QTest::qWait(runSeconds * 1000);
    app.recording = false;
    watch.finish();
    std::size_t finished = model.runner().finishedCount();
    model.cancel();
    if (!QTest::qWaitFor([&] { return model.phase() == AppModel::Phase::finished; }, 600000))
        return 1;
    std::printf("run: %zu items done in %d s\n", finished, runSeconds);
    report("run updating statuses", app.frames);
    std::sort(watch.gaps.begin(), watch.gaps.end());
    std::printf("list paints during the run: %d, with part of the rows' room empty: %d\n", watch.paints, watch.empty);
    if (!watch.gaps.empty())
        std::printf("rows in work: %zu, shown: %zu; entering work to shown: median %.1f ms, worst %.1f ms\n",
                    watch.entered, watch.gaps.size(), double(watch.gaps[watch.gaps.size() / 2]) / 1e6,
                    double(watch.gaps.back()) / 1e6);
    return 0;
}
