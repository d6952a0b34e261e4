/*
 * Lays out the window's content as one column and keeps it in step with the model. Four model
 * signals lead to one method, which reads the model afresh and picks one of four stacked pages,
 * hiding header and footer while no root is set. Folders from the dialog and from drops go through
 * the same path conversion to AppModel::open; the pages then change when the model signals back.
 * Return and Escape are passed on to the buttons of the page or the footer.
 */
#include "app/ContentView.h"

#include "app/DropHighlight.h"
#include "app/EmptyState.h"
#include "app/FolderHeader.h"
#include "app/ItemListView.h"
#include "app/NothingFound.h"
#include "app/RunFooter.h"
#include "app/ScanningState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame is drawn in the widget's foreground role, so this takes the line's colour from
    // the palette.
    line->setForegroundRole(QPalette::Mid);
    line->setFixedHeight(1);
    return line;
}

std::filesystem::path droppedPath(const QUrl &url)
{
    // encodeName gives the file system's own bytes. The loop below turns "/a/b/" into "/a/b"; its
    // has_relative_path test ends it at "/", whose parent is itself and whose filename stays
    // empty.
    std::filesystem::path path(QFile::encodeName(url.toLocalFile()).toStdString());
    // "/a/b/" names the folder b; without the separator its name is not lost
    while (path.has_relative_path() && path.filename().empty())
        path = path.parent_path();
    return path;
}

} // namespace

ContentView::ContentView(AppModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    setAcceptDrops(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new FolderHeader(model_, this);
    headerLine_ = separator(this);
    states_ = new QStackedWidget(this);
    empty_ = new EmptyState(states_);
    scanning_ = new ScanningState(states_);
    nothing_ = new NothingFound(model_, states_);
    list_ = new ItemListView(model_, states_);
    for (QWidget *state : {static_cast<QWidget *>(empty_), static_cast<QWidget *>(scanning_),
                           static_cast<QWidget *>(nothing_), static_cast<QWidget *>(list_)})
        states_->addWidget(state);
    footerLine_ = separator(this);
    footer_ = new RunFooter(model_, this);

    column->addWidget(header_);
    column->addWidget(headerLine_);
    column->addWidget(states_, 1);
    column->addWidget(footerLine_);
    column->addWidget(footer_);
    // Kept out of the column, as it covers the whole view and follows its size by itself.
    highlight_ = new DropHighlight(this);

    connect(empty_, &EmptyState::chooseRequested, this, &ContentView::chooseFolder);
    connect(header_, &FolderHeader::chooseRequested, this, &ContentView::chooseFolder);
    connect(nothing_, &NothingFound::chooseRequested, this, &ContentView::chooseFolder);
    connect(scanning_, &ScanningState::cancelRequested, this, [this] { model_.cancel(); });

    // The window's cancel action. Return is no shortcut: the focused control
    // takes it first (see keyPressEvent).
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &ContentView::escape);

    // Tab goes header → the state's own controls → list → footer.
    QWidget *order[] = {header_->chooseButton(),  empty_->chooseButton(),   scanning_->cancelButton(),
                        nothing_->switchButton(), nothing_->chooseButton(), list_,
                        footer_->afterPicker(),   footer_->reportButton(),  footer_->primaryButton(),
                        footer_->cancelButton()};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (auto signal :
         {&AppModel::rootChanged, &AppModel::phaseChanged, &AppModel::scannedChanged, &AppModel::modeChanged})
        connect(&model_, signal, this, &ContentView::update);
    // No signal has come yet, so the first page is chosen here.
    update();
}

// The larger value wins in each direction: a layout hint of 480 × 450 becomes 520 × 450.
QSize ContentView::minimumSizeHint() const { return QWidget::minimumSizeHint().expandedTo(QSize(520, 420)); }

QWidget *ContentView::currentState() const { return states_->currentWidget(); }

// Hides QWidget::update and does not ask for a repaint. The tests run in order of precedence:
// without a root the phase is not looked at, and during a scan an empty item list does not yet
// mean that nothing was found.
void ContentView::update()
{
    const bool chosen = model_.root().has_value();
    header_->setVisible(chosen);
    headerLine_->setVisible(chosen);
    footerLine_->setVisible(chosen);
    footer_->setVisible(chosen);
    if (!chosen) {
        states_->setCurrentWidget(empty_);
    } else if (model_.phase() == AppModel::Phase::scanning) {
        states_->setCurrentWidget(scanning_);
    } else if (model_.items().empty()) {
        nothing_->update();
        states_->setCurrentWidget(nothing_);
    } else {
        // After a scan, every control was disabled: the list takes the focus,
        // so that Return starts the run.
        const bool afterScan = states_->currentWidget() == scanning_;
        // afterScan has to be read before this switch, which makes the list the current page.
        // Later updates find the list already there and leave the focus where the user put it.
        states_->setCurrentWidget(list_);
        if (afterScan)
            list_->setFocus();
    }
}

void ContentView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        pressReturn();
    else
        QWidget::keyPressEvent(event);
}

void ContentView::pressReturn()
{
    // Here only when the focused control let Return pass. A button or a
    // picker takes it as it takes Space; the list and the window press the
    // window's default button.
    QWidget *focus = focusWidget();
    // focusWidget also names a child that last had the focus on a page now hidden. The visibility
    // test lets Return fall through to the primary button then.
    if (auto *button = qobject_cast<QAbstractButton *>(focus); button && button->isVisible())
        button->animateClick();
    else if (auto *picker = qobject_cast<QComboBox *>(focus); picker && picker->isVisible())
        picker->showPopup();
    else
        footer_->pressPrimary();
}

void ContentView::escape()
{
    // Clicking the button instead of calling the model means that a disabled button makes Escape
    // do nothing here.
    if (model_.phase() == AppModel::Phase::scanning)
        scanning_->cancelButton()->click();
    else
        footer_->pressCancel();
}

void ContentView::chooseFolder()
{
    QFileDialog dialog(window());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, tr("Choose"));
    dialog.setWindowTitle(tr("Choose a folder to search for CaptureOne folders and zips"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The detour through a URL reuses droppedPath, so the dialog and a drop give the model paths
    // of the same form.
    model_.open(droppedPath(QUrl::fromLocalFile(dialog.selectedFiles().first())));
}

// Only the first URL is judged, and it is also the only one dropEvent opens. A URL ending in a
// slash skips the AppModel::opening check but must still pass the phase test at the end.
bool ContentView::accepts(const QList<QUrl> &urls) const
{
    if (urls.isEmpty())
        return false;
    const QUrl &first = urls.first();
    if (!first.isLocalFile())
        return false;
    // A folder written as one is taken before the file system is asked.
    if (!first.toLocalFile().endsWith(QLatin1Char('/'))
        && AppModel::opening(droppedPath(first)) == AppModel::Opening::neither)
        return false;
    return model_.phase() != AppModel::Phase::scanning && model_.phase() != AppModel::Phase::running;
}

void ContentView::setDropTargeted(bool targeted)
{
    // Called on each move of a drag, so an unchanged state returns before touching the widget.
    if (targeted == dropTargeted_)
        return;
    dropTargeted_ = targeted;
    highlight_->setVisible(targeted);
    // Raised above its siblings, or the pages could cover the frame.
    highlight_->raise();
}

// QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one decision.
void ContentView::dragEnterEvent(QDragEnterEvent *event) { offerDrop(event); }

void ContentView::dragMoveEvent(QDragMoveEvent *event) { offerDrop(event); }

void ContentView::offerDrop(QDragMoveEvent *event)
{
    // Offered only where it would be taken: anything else gets no highlight
    // and the refusing cursor. Asked again as it moves, as a scan may end.
    const bool taken = accepts(event->mimeData()->urls());
    setDropTargeted(taken);
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ContentView::dragLeaveEvent(QDragLeaveEvent *) { setDropTargeted(false); }

void ContentView::dropEvent(QDropEvent *event)
{
    // A drop ends the drag without a leave event, so the highlight is cleared here, ahead of the
    // early return.
    setDropTargeted(false);
    const QList<QUrl> urls = event->mimeData()->urls();
    // Checked again because a scan or run may have begun since the last move.
    if (!accepts(urls)) {
        event->ignore();
        return;
    }
    model_.open(droppedPath(urls.first()));
    event->acceptProposedAction();
}
