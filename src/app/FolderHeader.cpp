/*
 * Shows the model's root folder and mode, and turns clicks back into calls on the model. Control
 * runs in a loop: a click calls setMode or rescan, the model signals a change, and update() reads
 * everything afresh, so the widgets follow the model and keep no truth of their own. Only the
 * whole name and path are stored here, because the labels may hold shortened texts that have to be
 * cut anew at each resize.
 */
#include "app/FolderHeader.h"

#include "app/Icons.h"
#include "app/Look.h"
#include "app/SymbolView.h"
#include "core/ModeWords.h"
#include "model/PathText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

FolderHeader::FolderHeader(AppModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    const int iconSize = QFontMetrics(Look::title3(font())).height() + 4;
    icon_ = new SymbolView(
        Icons::tinted(Icons::Symbol::folderFill, [] { return Look::accent(QApplication::palette()); }), iconSize, this);
    row->addWidget(icon_);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    name_ = new QLabel(this);
    name_->setFont(Look::headline(font()));
    path_ = new QLabel(this);
    path_->setFont(Look::caption(font()));
    path_->setForegroundRole(QPalette::PlaceholderText);
    path_->setMinimumWidth(40);
    // With Ignored, the text's length has no say in the layout. Otherwise a long path would press
    // for a wider window instead of being cut to the room there is.
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(name_);
    names->addWidget(path_);
    row->addLayout(names, 1);

    // A segmented control: two joined, exclusive buttons.
    segments_ = new QWidget(this);
    auto *segmentRow = new QHBoxLayout(segments_);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    modes_ = new QButtonGroup(this);
    for (const AppModel::Mode mode : AppModel::allModes) {
        auto *button = new QPushButton(ModeWords::shown(mode).modeButton, segments_);
        button->setCheckable(true);
        // one of two, as assistive technology and the arrow keys take it
        button->setAutoExclusive(true);
        button->setObjectName(mode == AppModel::Mode::zip ? QStringLiteral("segmentFirst")
                                                          : QStringLiteral("segmentLast"));
        // The mode's number serves as the button's id; modeButton() looks it up and the click
        // handler casts it back.
        modes_->addButton(button, int(mode));
        segmentRow->addWidget(button);
    }
    segments_->setToolTip(tr("Zip CaptureOne folders, or unzip CaptureOne.zip files to get sessions back"));
    segments_->setAccessibleName(tr("Mode"));
    segments_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(segments_);
    // idClicked comes from clicks only, not from setChecked, so update() can move the check
    // without setting the mode again.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { model_.setMode(AppModel::Mode(id)); });

    rescan_ = new QToolButton(this);
    rescan_->setIcon(Icons::themed(Icons::Symbol::arrowClockwise, Icons::role(QPalette::ButtonText)));
    rescan_->setAccessibleName(tr("Rescan"));
    rescan_->setToolTip(tr("Scan the folder again"));
    rescan_->setAutoRaise(true);
    row->addWidget(rescan_);
    connect(rescan_, &QToolButton::clicked, this, [this] { model_.rescan(); });

    choose_ = new QPushButton(tr("&Choose…"), this);
    row->addWidget(choose_);
    connect(choose_, &QPushButton::clicked, this, &FolderHeader::chooseRequested);

    connect(&model_, &AppModel::rootChanged, this, &FolderHeader::update);
    connect(&model_, &AppModel::modeChanged, this, &FolderHeader::update);
    connect(&model_, &AppModel::phaseChanged, this, &FolderHeader::update);
    // The signals tell of later changes only; this fills in the state the model already has.
    update();
}

QString FolderHeader::folderName() const { return fullName_; }

QPushButton *FolderHeader::modeButton(AppModel::Mode mode) const
{
    // Null when no button was added for the mode.
    return qobject_cast<QPushButton *>(modes_->button(int(mode)));
}

// Hides QWidget::update(): within this class the name means reading the model again, not asking
// for a repaint.
void FolderHeader::update()
{
    const std::optional<std::filesystem::path> &root = model_.root();
    fullName_ = root ? pathText(root->filename()) : QString();
    fullPath_ = root ? pathText(*root) : QString();
    elideNames();
    // A check is neither mode of the switch: neither segment stands for it.
    modes_->setExclusive(false);
    for (const AppModel::Mode mode : AppModel::allModes) {
        // Qt ignores setChecked(false) on the checked button of an exclusive set. With exclusivity
        // left on, a mode that matches neither segment would leave the former one pressed.
        modeButton(mode)->setAutoExclusive(false);
        modeButton(mode)->setChecked(mode == model_.mode());
        modeButton(mode)->setAutoExclusive(true);
    }
    modes_->setExclusive(true);
    const AppModel::Phase phase = model_.phase();
    // the controls only: the folder's name and icon stay readable
    const bool idle = phase != AppModel::Phase::scanning && phase != AppModel::Phase::running;
    // Disabling segments_ disables both mode buttons inside it.
    for (QWidget *control : {segments_, static_cast<QWidget *>(rescan_), static_cast<QWidget *>(choose_)})
        control->setEnabled(idle);
}

void FolderHeader::elideNames()
{
    elide(name_, fullName_, Qt::ElideRight);
    elide(path_, fullPath_, Qt::ElideMiddle);
}

void FolderHeader::elide(QLabel *label, const QString &text, Qt::TextElideMode mode)
{
    // Always cuts the whole text, not what the label shows; cutting the shown text again could
    // never bring back letters lost at a narrower width.
    const QString shown = label->fontMetrics().elidedText(text, mode, label->width());
    label->setText(shown);
    // An empty tooltip also clears the one left from a time when the text did not fit.
    label->setToolTip(shown == text ? QString() : text);
    label->setAccessibleName(text);
}

void FolderHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cut depends on the labels' widths, which change with the window.
    elideNames();
}
