#include "automation/AutomationHooks.h"

#include "automation/AutomatedLaunch.h"
#include "automation/AutomationLogging.h"
#include "automation/LaunchArguments.h"
#include "automation/StatusLog.h"
#include "core/ModeWords.h"
#include "model/AppModel.h"
#include "model/PathText.h"
#include "model/Sleep.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

struct Plan {
    std::optional<StatusLog> statusLog;
    bool autoStart = false;
    double cancelAfter = 0; // seconds; 0 or less: never
    bool quitWhenDone = false;
};

// Relative to the working folder, as a script would mean it.
std::filesystem::path pathSetting(const QString &text)
{
    return absolutePath(QFile::encodeName(text).toStdString());
}

// Seconds as written in the settings file; anything it can't take is 0.
double secondsSetting(const Settings &settings, const QString &key)
{
    return LaunchArguments::seconds(settings.text(key).value_or(QString())).value_or(0);
}

// Replaces what is at the path by an empty file; when it cannot, the records
// that follow find no file and are dropped.
void createEmpty(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// Takes no class-type parameter (g++ 12 mishandles them): the plan is copied
// before the first wait, while the caller's is still there.
QCoro::Task<> followUp(AppModel &model, const Plan &given)
{
    const Plan plan = given;
    const std::stop_token never;
    const auto record = [&](const QString &event) {
        if (plan.statusLog)
            plan.statusLog->write(model, event);
    };
    while (model.phase() == AppModel::Phase::scanning) {
        record(QStringLiteral("scanning"));
        co_await sleepFor(1s, never);
    }
    record(QStringLiteral("scanned"));

    if (plan.autoStart) {
        model.run(model.remaining(), model.preferences());
        const auto start = std::chrono::steady_clock::now();
        bool cancelSent = false;
        while (model.phase() == AppModel::Phase::running) {
            if (plan.cancelAfter > 0 && !cancelSent
                && std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(plan.cancelAfter)) {
                model.cancel();
                record(QStringLiteral("cancel"));
                cancelSent = true;
            }
            record(QStringLiteral("running"));
            co_await sleepFor(1s, never);
        }
    }

    record(QStringLiteral("finished"));
    qCDebug(lcAutomation) << "automated launch finished; quitting:" << plan.quitWhenDone;
    // A folder that isn't there or can't be read fails the launch; the log
    // and the records say why.
    if (plan.quitWhenDone)
        QCoreApplication::exit(model.rootError() ? 1 : 0);
}

} // namespace

void AutomationHooks::start(AppModel &model, const Settings &settings, const std::function<void()> &activate)
{
    const std::optional<QString> open = AutomatedLaunch::folder(settings);
    if (!open)
        return;

    Plan plan;
    if (const std::optional<QString> statusLog = settings.text(QStringLiteral("TLStatusLog"))) {
        plan.statusLog.emplace(pathSetting(*statusLog));
        createEmpty(plan.statusLog->path()); // every automated launch starts a fresh file
    }
    plan.autoStart = settings.boolean(QStringLiteral("TLAutoStart")).value_or(false);
    plan.cancelAfter = secondsSetting(settings, QStringLiteral("TLCancelAfter"));
    plan.quitWhenDone = settings.boolean(QStringLiteral("TLQuitWhenDone")).value_or(false);

    model.setAnnounces(false);
    // A sleep's timer holds at most INT_MAX milliseconds.
    const double delay =
        std::clamp(secondsSetting(settings, QStringLiteral("TLStepDelay")) * 1000, 0.0, double(INT_MAX));
    model.runner().setStepDelay(std::chrono::milliseconds(std::llround(delay)));

    if (settings.boolean(QStringLiteral("TLActivate")).value_or(false))
        activate();
    if (settings.text(QStringLiteral("TLMode")) == ModeWords::of(AppModel::Mode::unzip).raw)
        model.setMode(AppModel::Mode::unzip);

    qCDebug(lcAutomation) << "automated launch: open" << *open << "status log"
                          << (plan.statusLog ? plan.statusLog->path().c_str() : "none") << "auto start" << plan.autoStart
                          << "cancel after" << plan.cancelAfter << "s, quit when done" << plan.quitWhenDone
                          << "step delay" << delay << "ms";
    model.open(pathSetting(*open));
    followUp(model, plan);
}
