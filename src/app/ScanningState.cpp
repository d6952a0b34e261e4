/*
 * Builds the page shown during a scan: a column centred between two stretches, whose Cancel button
 * only emits cancelRequested and leaves the stopping to whoever is connected.
 */
#include "app/ScanningState.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ScanningState::ScanningState(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(14);
    column->addStretch();

    auto *label = new QLabel(tr("Looking for CaptureOne folders and zips…"), this);
    label->setAlignment(Qt::AlignCenter);
    auto *busy = new QProgressBar(this);
    // A range of 0 to 0 makes Qt draw a moving busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(200);
    busy->setAccessibleName(label->text());
    label->setBuddy(busy);
    column->addWidget(busy, 0, Qt::AlignCenter);
    column->addWidget(label);

    cancel_ = new QPushButton(tr("&Cancel"), this);
    column->addWidget(cancel_, 0, Qt::AlignCenter);
    column->addStretch();
    connect(cancel_, &QPushButton::clicked, this, &ScanningState::cancelRequested);
}
