#include "app/MainWindow.h"

#include "app/ContentView.h"
#include "app/QuitConfirmation.h"

#include <QCloseEvent>
#include <QKeyEvent>

MainWindow::MainWindow(AppModel &model, QWidget *parent)
    : QMainWindow(parent), model_(model), content_(new ContentView(model, this))
{
    setWindowTitle(QStringLiteral("Tolvane"));
    setObjectName(QStringLiteral("main"));
    setCentralWidget(content_);
    resize(600, 500);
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
