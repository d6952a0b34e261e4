/*
 * Builds the main window around its content view and keeps its title in step with the model.
 * updateTitle() follows the model's root and phase signals and, during a run, a one-second timer
 * that it starts and stops itself. A close goes through the quit question, and Return through the
 * content view.
 */
#include "app/MainWindow.h"

#include "app/ContentView.h"
#include "app/Look.h"
#include "app/QuitConfirmation.h"
#include "model/AppModel.h"
#include "model/WindowTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

MainWindow::MainWindow(AppModel &model, QWidget *parent)
    : QMainWindow(parent), model_(model), content_(new ContentView(model, this))
{
    // Every text of the window reads, in an inactive window too, whatever the look.
    QApplication::setPalette(Look::readable(QApplication::palette()));
    setObjectName(QStringLiteral("main"));
    titleRefresh_.setInterval(1000);
    connect(&titleRefresh_, &QTimer::timeout, this, &MainWindow::updateTitle);
    connect(&model_, &AppModel::rootChanged, this, &MainWindow::updateTitle);
    connect(&model_, &AppModel::phaseChanged, this, &MainWindow::updateTitle);
    updateTitle();
    setCentralWidget(content_);
    resize(600, 500);
}

void MainWindow::updateTitle()
{
    const bool running = model_.phase() == AppModel::Phase::running;
    setWindowTitle(WindowTitle::of(model_.root(), running ? std::optional(model_.runner().progress()) : std::nullopt));
    // start() on a running timer would begin its second again, so only the first call of a run
    // starts it.
    if (running && !titleRefresh_.isActive())
        titleRefresh_.start();
    else if (!running)
        titleRefresh_.stop();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // with no control in focus, the window's default button
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        content_->pressReturn();
    else
        QMainWindow::keyPressEvent(event);
}

void MainWindow::bringForward()
{
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (QuitConfirmation::confirm(model_, this))
        event->accept();
    else
        event->ignore();
}
