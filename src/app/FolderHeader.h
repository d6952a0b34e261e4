#pragma once

#include "model/AppModel.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

// The chosen folder's icon, name and path, the Zip/Unzip switch, Rescan and
// "Choose…". Its controls are disabled while a scan or a run is under way.
class FolderHeader : public QWidget {
    Q_OBJECT

public:
    FolderHeader(AppModel &model, QWidget *parent = nullptr);

    // The folder's whole name and path, however they are cut to fit.
    QString folderName() const;
    QWidget *icon() const { return icon_; }
    QLabel *nameLabel() const { return name_; }
    QLabel *pathLabel() const { return path_; }
    QToolButton *rescanButton() const { return rescan_; }
    QPushButton *chooseButton() const { return choose_; }
    QPushButton *modeButton(AppModel::Mode mode) const;

signals:
    void chooseRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void update();
    void elideNames();
    // Cut to the label's width, the whole text in its tooltip when cut.
    static void elide(QLabel *label, const QString &text, Qt::TextElideMode mode);

    AppModel &model_;
    QWidget *icon_;
    QLabel *name_;
    QLabel *path_;
    QString fullName_;
    QString fullPath_;
    QWidget *segments_;
    QButtonGroup *modes_;
    QToolButton *rescan_;
    QPushButton *choose_;
};
