#include "app/NothingFound.h"

#include "app/Icons.h"
#include "app/Look.h"
#include "app/SymbolView.h"
#include "core/ModeWords.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NothingFound::NothingFound(AppModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(10);
    column->addStretch();
    column->addWidget(new SymbolView(Icons::tinted(Icons::Symbol::checkmarkCircle,
                                                   [] { return Look::secondary(QApplication::palette()); }),
                                     44, this),
                      0, Qt::AlignCenter);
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
    column->addStretch();

    connect(switch_, &QPushButton::clicked, this, [this] {
        model_.setMode(model_.mode() == AppModel::Mode::zip ? AppModel::Mode::unzip : AppModel::Mode::zip);
    });
}

QString NothingFound::title() const { return title_->text(); }
QString NothingFound::description() const { return description_->text(); }

void NothingFound::update()
{
    const AppModel::Mode other = model_.mode() == AppModel::Mode::zip ? AppModel::Mode::unzip : AppModel::Mode::zip;
    const ModeWords words = ModeWords::shown(model_.mode());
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
