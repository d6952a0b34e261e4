/*
 * Lays out an icon, a title, an explanation and a button in one column, all in the constructor;
 * the stretches at both ends keep the group centred at any window height. The button's click is
 * only passed on as chooseRequested, so whoever listens decides how a folder gets picked.
 */
#include "app/EmptyState.h"

#include "app/Icons.h"
#include "app/Look.h"
#include "app/PrimaryButton.h"
#include "app/SymbolView.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

EmptyState::EmptyState(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(14);
    column->addStretch();

    column->addWidget(
        new SymbolView(Icons::tinted(Icons::Symbol::archiveBox, [] { return Look::tertiary(QApplication::palette()); }),
                       48, this),
        0, Qt::AlignCenter);

    auto *title = new QLabel(tr("Drop a folder here"), this);
    title->setFont(Look::title3(font()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto *text = new QLabel(tr("Every CaptureOne sidecar folder inside it gets zipped in place.\n"
                               "To get sessions back, unzip CaptureOne.zip files the same way."),
                            this);
    text->setAlignment(Qt::AlignCenter);
    text->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(text);

    column->addSpacing(4);
    choose_ = new PrimaryButton(tr("&Choose Folder…"), this);
    // Measured after the text is set, since the hint depends on it: a hint of 30 gives a minimum
    // of 36.
    choose_->setMinimumHeight(choose_->sizeHint().height() + 6); // the large size
    column->addWidget(choose_, 0, Qt::AlignCenter);
    column->addStretch();
    connect(choose_, &QPushButton::clicked, this, &EmptyState::chooseRequested);
}
