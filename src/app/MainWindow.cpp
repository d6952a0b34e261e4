#include "MainWindow.h"

#include "ContentView.h"
#include "QuitConfirmation.h"

#include <QCloseEvent>

MainWindow::MainWindow(AppModel &model, QWidget *parent)
    : QMainWindow(parent), model_(model), content_(new ContentView(model, this))
{
    setWindowTitle(QStringLiteral("Tolvane"));
    setObjectName(QStringLiteral("main"));
    setCentralWidget(content_);
    resize(640, 560);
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
