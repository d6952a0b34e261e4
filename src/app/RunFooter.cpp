#include "app/RunFooter.h"

#include "app/DesktopUi.h"
#include "app/Icons.h"
#include "app/Look.h"
#include "app/Mnemonic.h"
#include "app/PrimaryButton.h"
#include "core/ModeWords.h"
#include "model/FooterText.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {

constexpr int progressSteps = 1000;

// The summary on one line, or else broken after a " · " onto a second line,
// which the controls beside it leave room for; only what still does not fit
// is cut.
QString fitted(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString joint = QStringLiteral(" · ");
    qsizetype cut = -1;
    for (qsizetype at = text.indexOf(joint); at > 0; at = text.indexOf(joint, at + 1)) {
        if (metrics.horizontalAdvance(text.left(at + 2)) > width)
            break;
        cut = at;
    }
    if (cut < 0)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text.left(cut + 2) + QLatin1Char('\n')
           + metrics.elidedText(text.mid(cut + joint.size()), Qt::ElideRight, width);
}

// The least width that shows the summary whole on two lines at most.
int twoLines(const QString &text, const QFontMetrics &metrics)
{
    const QString joint = QStringLiteral(" · ");
    int least = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(joint); at > 0; at = text.indexOf(joint, at + 1))
        least = std::min(least, std::max(metrics.horizontalAdvance(text.left(at + 2)),
                                         metrics.horizontalAdvance(text.mid(at + joint.size()))));
    return least;
}

} // namespace

RunFooter::RunFooter(AppModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    // The progress bar over all; under it the status beside the controls,
    // or the status on a row of its own above them where it would not fit.
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(16, 12, 16, 12);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(10);
    grid_->setColumnStretch(0, 1);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, progressSteps);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(8);
    progress_->setAccessibleName(tr("Run progress"));
    progressMotion_ = new QPropertyAnimation(progress_, "value", this);
    progressMotion_->setDuration(250);
    grid_->addWidget(progress_, 0, 0, 1, 2);

    statusLabel_ = new QLabel(this);
    statusLabel_->setFont(Look::callout(font()));
    // a longer text is fitted, never pushes the controls about
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid_->addWidget(statusLabel_, 2, 0);
    statusLabel_->installEventFilter(this);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(12);
    after_ = new QComboBox(this);
    after_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    controls->addWidget(after_);
    // A screen reader reads a pop-up by its value, and its label by this relation.
    afterLabel_ = new QLabel(this);
    afterLabel_->setBuddy(after_);
    afterLabel_->hide();
    connect(after_, &QComboBox::activated, this,
            [this](int index) { model_.setAfterRun(AfterActionValues::all[size_t(index)]); });

    report_ = new QToolButton(this);
    report_->setIcon(Icons::themed(Icons::Symbol::docText, Icons::role(QPalette::ButtonText)));
    report_->setAccessibleName(tr("Report"));
    report_->setToolTip(tr("Copy a summary of this run, or send the log to support"));
    report_->setPopupMode(QToolButton::InstantPopup);
    report_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto *menu = new QMenu(report_);
    menu->addAction(tr("&Copy Report"), this, &RunFooter::copyReport);
    menu->addAction(tr("Send &Diagnostics to Support…"), this, &RunFooter::sendDiagnostics);
    report_->setMenu(menu);
    controls->addWidget(report_);

    primary_ = new PrimaryButton(QString(), this);
    controls->addWidget(primary_);
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (model_.phase() == AppModel::Phase::finished && !model_.failed().empty())
            model_.run(model_.failed(), model_.preferences());
        else
            model_.run(model_.remaining(), model_.preferences());
    });

    cancel_ = new QPushButton(this);
    cancel_->setToolTip(tr("Stop now (Esc). The folder or zip being worked on is left untouched."));
    controls->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [this] { model_.cancel(); });
    grid_->addLayout(controls, 2, 1);

    refresh_.setInterval(1000);
    connect(&refresh_, &QTimer::timeout, this, &RunFooter::update);
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(50);
    connect(&coalesce_, &QTimer::timeout, this, &RunFooter::update);

    for (auto signal :
         {&AppModel::phaseChanged, &AppModel::modeChanged, &AppModel::scannedChanged, &AppModel::foldersLookedInChanged,
          &AppModel::statusReset, &AppModel::afterZipChanged, &AppModel::afterUnzipChanged})
        connect(&model_, signal, this, &RunFooter::scheduleUpdate);
    const RunController &run = model_.runner();
    for (auto signal : {&RunController::wasCancelledChanged, &RunController::itemsChanged,
                        &RunController::finishedChanged, &RunController::elapsedChanged})
        connect(&run, signal, this, &RunFooter::scheduleUpdate);
    connect(&model_, &AppModel::statusChanged, this, &RunFooter::scheduleUpdate);
    // a new phase shows its controls at once; the counts may follow a moment later
    connect(&model_, &AppModel::phaseChanged, this, &RunFooter::update);
    connect(&run, &RunController::wasCancelledChanged, this, &RunFooter::update);
    update();
}

void RunFooter::scheduleUpdate()
{
    // During a run the model's progress values walk the whole run set; the
    // once-a-second refresh reads them, not every status change.
    if (model_.phase() == AppModel::Phase::running)
        return;
    if (!coalesce_.isActive())
        coalesce_.start();
}

void RunFooter::update()
{
    coalesce_.stop();
    const FooterText::Facts facts = FooterText::Facts::of(model_, model_.clock().now());
    const AppModel::Phase phase = facts.phase;
    const bool running = phase == AppModel::Phase::running;
    const bool finished = phase == AppModel::Phase::finished;
    const bool busy = running || phase == AppModel::Phase::scanning;

    progress_->setVisible(running || (finished && facts.runSet > 0));
    const int target = int(model_.runner().progress() * progressSteps);
    if (progress_->isVisible() && target != progressMotion_->endValue().toInt()) {
        progressMotion_->stop();
        progressMotion_->setStartValue(progress_->value());
        progressMotion_->setEndValue(target);
        progressMotion_->start();
    } else if (!progress_->isVisible()) {
        progressMotion_->stop();
        progressMotion_->setEndValue(0);
        progress_->setValue(0);
    }

    status_ = FooterText::summary(facts);
    alarm_ = finished && facts.failed > 0;
    showStatus();
    if (running && !refresh_.isActive())
        refresh_.start();
    else if (!running)
        refresh_.stop();

    const AppModel::Mode mode = facts.mode;
    if (after_->count() != int(AfterActionValues::all.size())
        || after_->itemText(0) != shownLabel(AfterAction::delete_, mode)) {
        after_->clear();
        for (const AfterAction after : AfterActionValues::all)
            after_->addItem(shownLabel(after, mode));
    }
    after_->setCurrentIndex(
        int(std::find(AfterActionValues::all.begin(), AfterActionValues::all.end(), model_.afterRun())
            - AfterActionValues::all.begin()));
    after_->setToolTip(ModeWords::shown(mode).afterTip);
    const QString afterName = mode == AppModel::Mode::unzip ? tr("After unzipping") : tr("After zipping");
    after_->setAccessibleName(afterName);
    afterLabel_->setText(afterName);
    // Nothing to run while a scan looks or where it found nothing: no controls for it.
    const bool runControls = !busy && facts.items > 0;
    after_->setVisible(runControls && !ModeWords::of(mode).readOnly); // a check removes nothing
    after_->setEnabled(!busy);

    report_->setVisible(finished);
    cancel_->setVisible(running);
    cancel_->setText(facts.wasCancelled ? tr("Cancelling…") : tr("&Cancel"));
    cancel_->setEnabled(running && !facts.wasCancelled);

    primary_->setVisible(runControls);
    if (finished && facts.failed > 0) {
        primary_->setText(tr("Retry %n Failed", nullptr, int(facts.failed)));
        primary_->setEnabled(true);
    } else {
        primary_->setText(FooterText::startButtonTitle(facts));
        primary_->setEnabled(!busy && facts.remaining > 0);
    }
    // Its title changes with the counts: its Alt letter is one the others leave.
    primary_->setText(Mnemonic::marked(primary_->text(), Mnemonic::taken(*window(), primary_)));

    arrange();
}

void RunFooter::arrange()
{
    const QMargins margins = grid_->contentsMargins();
    const int room = width() - margins.left() - margins.right() - grid_->horizontalSpacing()
                     - grid_->itemAtPosition(2, 1)->sizeHint().width();
    const bool above = twoLines(status_, statusLabel_->fontMetrics()) > room;
    if (above == statusAbove_)
        return;
    statusAbove_ = above;
    grid_->removeWidget(statusLabel_);
    if (above)
        grid_->addWidget(statusLabel_, 1, 0, 1, 2);
    else
        grid_->addWidget(statusLabel_, 2, 0);
}

void RunFooter::showStatus()
{
    QPalette palette = statusLabel_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QPalette of = this->palette();
        of.setCurrentColorGroup(group);
        palette.setColor(group, QPalette::WindowText, alarm_ ? Look::red(of) : Look::secondary(of));
    }
    statusLabel_->setPalette(palette);
    const QString shown = fitted(status_, statusLabel_->fontMetrics(), statusLabel_->width());
    statusLabel_->setText(shown);
    statusLabel_->setAccessibleName(status_);
    // what had to be cut is there on hover
    statusLabel_->setToolTip(QString(shown).replace(u'\n', u' ') == status_ ? QString() : status_);
}

// The label's own width, which the buttons beside it change as well as the
// window does: the text is fitted again once the layout has settled.
bool RunFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == statusLabel_ && event->type() == QEvent::Resize)
        showStatus();
    return QWidget::eventFilter(watched, event);
}

void RunFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void RunFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showStatus();
}

void RunFooter::pressPrimary()
{
    if (primary_->isVisible() && primary_->isEnabled())
        primary_->click();
}

void RunFooter::pressCancel()
{
    if (cancel_->isVisible() && cancel_->isEnabled())
        cancel_->click();
}

void RunFooter::copyReport() { DesktopUi::copyText(model_.shownReport()); }

void RunFooter::sendDiagnostics() { Diagnostics::send(model_.report(), DesktopUi::forWindow(window())); }
