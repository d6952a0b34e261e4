/*
 * Turns the model's state into one line of JSON and appends it to a file that is already there.
 * write() lets record() build the whole line before it opens the file, so a single ::write call is
 * handed the full record. record() takes its figures from the model and its run controller, and
 * words the status of the item in work through statusText(). No state is held between records
 * except the path.
 */
#include "automation/StatusLog.h"

#include "core/ModeWords.h"
#include "model/AppModel.h"
#include "model/PathText.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString phaseName(AppModel::Phase phase)
{
    switch (phase) {
    case AppModel::Phase::idle: return QStringLiteral("idle");
    case AppModel::Phase::scanning: return QStringLiteral("scanning");
    case AppModel::Phase::ready: return QStringLiteral("ready");
    case AppModel::Phase::running: return QStringLiteral("running");
    case AppModel::Phase::finished: return QStringLiteral("finished");
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a phase is added and has no name yet.
    return {};
}

// A message quoted as a JSON string, so that a reader can find where it ends.
QString quoted(const QString &text)
{
    // A JSON document holds an array or an object at the top, not a bare string, so the text is
    // wrapped in an array and the brackets are cut off: ["a"] is 5 bytes, and the 3 from index 1
    // are "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Half away from zero, to thousandths.
double roundedProgress(double progress) { return std::round(progress * 1000) / 1000; }

} // namespace

QString StatusLog::statusText(const ItemStatus &status)
{
    return std::visit(
        [](const auto &value) -> QString {
            using Case = std::decay_t<decltype(value)>;
            // The last branch takes whatever the others leave, so a new kind of status needs its
            // own branch before it. There, both texts go into one arg() call, which fills the
            // places in a single pass: a "%2" inside the message stays as it is.
            if constexpr (std::is_same_v<Case, ItemStatus::Pending>)
                return QStringLiteral("pending");
            else if constexpr (std::is_same_v<Case, ItemStatus::Working>)
                return QStringLiteral("working(done: %1)").arg(value.done);
            else if constexpr (std::is_same_v<Case, ItemStatus::Checking>)
                return QStringLiteral("checking");
            else if constexpr (std::is_same_v<Case, ItemStatus::Removing>)
                return QStringLiteral("removing");
            else if constexpr (std::is_same_v<Case, ItemStatus::Done>)
                return QStringLiteral("done(size: %1)").arg(value.size);
            else
                return QStringLiteral("failed(message: %1, removalLeft: %2)")
                    .arg(quoted(value.message), boolText(value.removalLeft));
        },
        status.value);
}

// The fields in the initializer are in each record. Those inserted after it appear only when they
// apply, so a reader has to cope with their absence.
QByteArray StatusLog::record(const AppModel &model, const QString &event)
{
    // One moment serves time, secondsLeft and quietSeconds, so the three agree within a record.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const RunController &run = model.runner();
    const RunTally tally = model.tally();

    // QJsonObject keeps its keys sorted, which the record asks for.
    QJsonObject record{
        {QStringLiteral("bytesDone"), qint64(run.bytesDone())},
        {QStringLiteral("bytesTotal"), qint64(run.bytesTotal())},
        {QStringLiteral("cancelled"), run.wasCancelled()},
        {QStringLiteral("done"), qint64(tally.done)},
        {QStringLiteral("event"), event},
        {QStringLiteral("failed"), qint64(tally.failed)},
        {QStringLiteral("items"), qint64(tally.items)},
        {QStringLiteral("mode"), ModeWords::of(model.mode()).raw},
        {QStringLiteral("phase"), phaseName(model.phase())},
        {QStringLiteral("progress"), roundedProgress(run.progress())},
        {QStringLiteral("runCount"), qint64(run.items().size())},
        {QStringLiteral("runFinished"), qint64(run.finishedCount())},
        {QStringLiteral("time"), now.toString(Qt::ISODate)},
    };
    // Left out while there is no finite estimate, since infinity has no integer form; otherwise
    // the fraction is cut, and 12.9 becomes 12.
    if (const std::optional<double> left = run.timeRemaining(now); left && std::isfinite(*left))
        record.insert(QStringLiteral("secondsLeft"), qint64(std::trunc(*left)));
    // The first item in work fills the single fields; the list holds them all.
    if (const std::vector<std::filesystem::path> inWork = run.inWork(); !inWork.empty()) {
        // Refers into the local list, which lives until the end of this block.
        const std::filesystem::path &active = inWork.front();
        record.insert(QStringLiteral("active"), pathText(active));
        record.insert(QStringLiteral("activeStatus"), statusText(model.statusOf(active)));
        // Whole seconds by integer division: 2500 ms of quiet gives 2.
        record.insert(QStringLiteral("quietSeconds"), model.lastActivity(active).msecsTo(now) / 1000);
        QJsonArray paths;
        for (const std::filesystem::path &path : inWork)
            paths.append(pathText(path));
        record.insert(QStringLiteral("activeItems"), paths);
    }
    // The error is a system error number, put into words by strerror(); without a root there is no
    // path to name, and the field is left out.
    if (const std::optional<int> error = model.rootError(); error && model.root())
        record.insert(QStringLiteral("rootError"),
                      pathText(*model.root()) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(*error)));
    // The list goes only into the closing record, and goes there even when empty, which tells a
    // reader that nothing failed.
    if (event == QLatin1String("finished")) {
        QJsonArray failures;
        for (const SidecarItem &item : model.failed()) {
            // Held in a local because the pointer below is used after this statement. An item
            // whose status isn't Failed is listed by its path alone.
            const ItemStatus status = model.statusOf(item.path);
            const auto *failure = status.as<ItemStatus::Failed>();
            failures.append(failure ? pathText(item.path) + QStringLiteral(": ") + failure->message
                                    : pathText(item.path));
        }
        record.insert(QStringLiteral("failures"), failures);
    }

    // Outside strings compact JSON holds no "/", so every one is inside a
    // string value and may be escaped as it stands.
    QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact);
    // A path /a/b is written as \/a\/b, which a JSON reader turns back into /a/b.
    line.replace("/", "\\/");
    line.append('\n');
    return line;
}

void StatusLog::write(const AppModel &model, const QString &event) const
{
    const QByteArray line = record(model, event);
    // By its bytes: the path is never rebuilt from text.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // Also the way out when the file was removed during the run: without O_CREAT it stays gone,
    // and the launch carries on.
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}
