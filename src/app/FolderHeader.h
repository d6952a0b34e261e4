#pragma once

#include "AppModel.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

// The chosen folder's icon, name and path, the Zip/Unzip switch, Rescan and
// "Choose…". Disabled while a scan or a run is under way.
class FolderHeader : public QWidget {
    Q_OBJECT

public:
    FolderHeader(AppModel &model, QWidget *parent = nullptr);

    QString folderName() const;
    QToolButton *rescanButton() const { return rescan_; }
    QPushButton *chooseButton() const { return choose_; }
    QPushButton *modeButton(AppModel::Mode mode) const;

signals:
    void chooseRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void update();
    void elidePath();

    AppModel &model_;
    QLabel *icon_;
    QLabel *name_;
    QLabel *path_;
    QString fullPath_;
    QButtonGroup *modes_;
    QToolButton *rescan_;
    QPushButton *choose_;
};
