#pragma once

#include <QMainWindow>
#include <QTimer>

class AppModel;
class ContentView;

// The one window. Closing it quits, so every way of closing asks first while
// a run is under way.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppModel &model, QWidget *parent = nullptr);

    ContentView *content() const { return content_; }
    // To the front, also from a minimised state.
    void bringForward();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateTitle();

    AppModel &model_;
    ContentView *content_;
    QTimer titleRefresh_; // a run's percent, once a second
};
