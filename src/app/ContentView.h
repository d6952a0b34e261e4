#pragma once

#include "model/AppModel.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class DropHighlight;
class EmptyState;
class FolderHeader;
class ItemListView;
class NothingFound;
class QFrame;
class QStackedWidget;
class RunFooter;
class ScanningState;

// The main window's content: the chosen folder's header, one of the four
// states (nothing chosen, scanning, nothing found, the items) and the run
// footer. Takes folders from the folder dialog and from drops.
class ContentView : public QWidget {
    Q_OBJECT

public:
    explicit ContentView(AppModel &model, QWidget *parent = nullptr);

    FolderHeader *header() const { return header_; }
    RunFooter *footer() const { return footer_; }
    ItemListView *list() const { return list_; }
    EmptyState *emptyState() const { return empty_; }
    ScanningState *scanningState() const { return scanning_; }
    NothingFound *nothingFound() const { return nothing_; }
    QWidget *currentState() const;
    bool isDropTargeted() const { return dropTargeted_; }

    // The folder dialog; a chosen folder is opened.
    void chooseFolder();
    // Return where no control takes it: the default button, when enabled.
    void pressReturn();
    // Whether a drop of these URLs would be taken now, by the rules in their order.
    bool accepts(const QList<QUrl> &paths) const;
    // 520 × 420 at least, more where the header's or the footer's controls
    // need it in the language shown.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void update();
    void setDropTargeted(bool targeted);
    void offerDrop(QDragMoveEvent *event);
    void escape();

    AppModel &model_;
    FolderHeader *header_;
    QFrame *headerLine_;
    QStackedWidget *states_;
    EmptyState *empty_;
    ScanningState *scanning_;
    NothingFound *nothing_;
    ItemListView *list_;
    QFrame *footerLine_;
    RunFooter *footer_;
    DropHighlight *highlight_;
    bool dropTargeted_ = false;
};
