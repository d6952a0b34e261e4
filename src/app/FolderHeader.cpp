#include "FolderHeader.h"

#include "Icons.h"
#include "Look.h"
#include "PathText.h"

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

    icon_ = new QLabel(this);
    const int iconSize = QFontMetrics(Look::title3(font())).height() + 4;
    icon_->setPixmap(Icons::tinted(Icons::Symbol::folderFill, [] { return Look::accent(QApplication::palette()); })
                         .pixmap(iconSize, iconSize));
    row->addWidget(icon_);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    name_ = new QLabel(this);
    name_->setFont(Look::headline(font()));
    path_ = new QLabel(this);
    path_->setFont(Look::caption(font()));
    path_->setForegroundRole(QPalette::PlaceholderText);
    path_->setMinimumWidth(40);
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(name_);
    names->addWidget(path_);
    row->addLayout(names, 1);

    // A segmented control: two joined, exclusive buttons.
    auto *segments = new QWidget(this);
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    modes_ = new QButtonGroup(this);
    for (const AppModel::Mode mode : AppModel::allModes) {
        auto *button = new QPushButton(mode == AppModel::Mode::zip ? QStringLiteral("Zip") : QStringLiteral("Unzip"), segments);
        button->setCheckable(true);
        button->setObjectName(mode == AppModel::Mode::zip ? QStringLiteral("segmentFirst") : QStringLiteral("segmentLast"));
        modes_->addButton(button, int(mode));
        segmentRow->addWidget(button);
    }
    segments->setToolTip(QStringLiteral("Zip CaptureOne folders, or unzip CaptureOne.zip files to get sessions back"));
    segments->setAccessibleName(QStringLiteral("Mode"));
    segments->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(segments);
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { model_.setMode(AppModel::Mode(id)); });

    rescan_ = new QToolButton(this);
    rescan_->setIcon(Icons::themed(Icons::Symbol::arrowClockwise, Icons::role(QPalette::ButtonText)));
    rescan_->setAccessibleName(QStringLiteral("Rescan"));
    rescan_->setToolTip(QStringLiteral("Scan the folder again"));
    rescan_->setAutoRaise(true);
    row->addWidget(rescan_);
    connect(rescan_, &QToolButton::clicked, this, [this] { model_.rescan(); });

    choose_ = new QPushButton(QStringLiteral("Choose…"), this);
    row->addWidget(choose_);
    connect(choose_, &QPushButton::clicked, this, &FolderHeader::chooseRequested);

    connect(&model_, &AppModel::rootChanged, this, &FolderHeader::update);
    connect(&model_, &AppModel::modeChanged, this, &FolderHeader::update);
    connect(&model_, &AppModel::phaseChanged, this, &FolderHeader::update);
    update();
}

QString FolderHeader::folderName() const { return name_->text(); }

QPushButton *FolderHeader::modeButton(AppModel::Mode mode) const
{
    return qobject_cast<QPushButton *>(modes_->button(int(mode)));
}

void FolderHeader::update()
{
    const std::optional<std::filesystem::path> &root = model_.root();
    name_->setText(root ? pathText(root->filename()) : QString());
    fullPath_ = root ? pathText(*root) : QString();
    elidePath();
    modeButton(model_.mode())->setChecked(true);
    const AppModel::Phase phase = model_.phase();
    setEnabled(phase != AppModel::Phase::scanning && phase != AppModel::Phase::running);
}

void FolderHeader::elidePath()
{
    path_->setText(path_->fontMetrics().elidedText(fullPath_, Qt::ElideMiddle, path_->width()));
    path_->setToolTip(fullPath_);
}

void FolderHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elidePath();
}
