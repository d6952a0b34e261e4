/*
 * Lays out one centred column of symbols, title, description and buttons, and fills it from the
 * model's state. update() first asks for a folder error and hands it to showFolderError(); without
 * one it words the empty scan and offers the other mode when the scan found something for it. The
 * buttons don't refill the column: one sets the model's mode, the other emits chooseRequested(),
 * and update() has to be called once the model has changed.
 */
#include "app/NothingFound.h"

#include "app/Icons.h"
#include "app/Look.h"
#include "app/SymbolView.h"
#include "core/ModeWords.h"
#include "model/PathText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

NothingFound::NothingFound(AppModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(10);
    column->addStretch();
    const auto secondary = [] { return Look::secondary(QApplication::palette()); };
    found_ = new SymbolView(Icons::tinted(Icons::Symbol::checkmarkCircle, secondary), 44, this);
    failed_ = new SymbolView(Icons::tinted(Icons::Symbol::warningFill, secondary), 44, this);
    column->addWidget(found_, 0, Qt::AlignCenter);
    column->addWidget(failed_, 0, Qt::AlignCenter);
    title_ = new QLabel(this);
    title_->setFont(Look::title3(font()));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    description_ = new QLabel(this);
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    description_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(description_);
    switch_ = new QPushButton(this);
    column->addWidget(switch_, 0, Qt::AlignCenter);
    choose_ = new QPushButton(tr("Choose Folder…"), this);
    column->addWidget(choose_, 0, Qt::AlignCenter);
    column->addStretch();

    connect(choose_, &QPushButton::clicked, this, &NothingFound::chooseRequested);

    connect(switch_, &QPushButton::clicked, this, [this] {
        // From any mode but zip the switch leads to zip; update() words the button by the same
        // rule, and the two have to stay alike.
        model_.setMode(model_.mode() == AppModel::Mode::zip ? AppModel::Mode::unzip : AppModel::Mode::zip);
    });
}

QString NothingFound::title() const { return title_->text(); }
QString NothingFound::description() const { return description_->text(); }

// Hides QWidget::update(), so a call by this name on a NothingFound refills it and does not ask
// for a repaint.
void NothingFound::update()
{
    const std::optional<int> error = model_.rootError();
    found_->setVisible(!error);
    failed_->setVisible(error.has_value());
    choose_->setVisible(error.has_value());
    if (error) {
        showFolderError(*error);
        return;
    }
    const AppModel::Mode other = model_.mode() == AppModel::Mode::zip ? AppModel::Mode::unzip : AppModel::Mode::zip;
    const ModeWords words = ModeWords::shown(model_.mode());
    // What the scan found less what the current mode lists: 12 scanned and no items leave 12 for
    // the other mode. The sizes are made signed first, so a difference below zero stays negative
    // and doesn't wrap to a huge count.
    const qsizetype found = qsizetype(model_.scanned().size()) - qsizetype(model_.items().size());
    title_->setText(words.nothingTitle);
    if (found < 1)
        description_->setText(words.nothingToDo);
    else
        description_->setText(
            QCoreApplication::translate("ModeWords", ModeWords::of(other).foundInstead, nullptr, int(found)));
    switch_->setText(ModeWords::shown(other).instead);
    switch_->setVisible(found >= 1);
}

void NothingFound::showFolderError(int error)
{
    // The name alone: the header above shows the whole path.
    const QString name = model_.root() ? pathText(model_.root()->filename()) : QString();
    // update() returns before the line that decides on this button, so an earlier offer has to be
    // withdrawn here.
    switch_->setVisible(false);
    if (error == ENOENT) {
        title_->setText(tr("Folder Not Found"));
        description_->setText(tr("“%1” doesn't exist. It may have been moved, renamed or removed.").arg(name));
    } else if (error == ENOTDIR) {
        title_->setText(tr("Not a Folder"));
        description_->setText(
            tr("“%1” isn't a folder. Choose a folder to look for CaptureOne folders and zips in.").arg(name));
    } else {
        title_->setText(tr("Couldn't Read This Folder"));
        // Both arguments go in at once, so a folder named "a%2" keeps its name; strerror() gives
        // its text in the locale's encoding.
        description_->setText(tr("“%1” can't be read: %2.").arg(name, QString::fromLocal8Bit(std::strerror(error))));
    }
}
