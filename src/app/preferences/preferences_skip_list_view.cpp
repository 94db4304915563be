/*
 * Shows a table with add and remove buttons and takes file drops, ending each action with paths or
 * row numbers held in members. Add and a drop meet in lastPaths_: Add fills it from the dialog or
 * the runner that replaces it, a drop from its local file URLs. While the dialog is open, every
 * move to another entry starts a lookup that decides whether the dialog takes files or a folder.
 * The counter currentLook_ ties an answer to its move, so outdated answers are dropped. The model
 * holds no data and asks the pane for its row count.
 */
#include "app/preferences/preferences_skip_list_view.h"

#include <QAbstractTableModel>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/table_view_extension.h"
#include "VXCocoaPackage/views/image_extension.h"
#include "app/state/folder_does_not_answer_note.h"
#include "foundation/dragged_items.h"
#include "foundation/workspace_helpers.h"
#include "localization/common_phrases_localizable.h"
#include "platform/path_lookup.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/locations/location_queries.h"
#include "widgets/views/older_core_views.h"

namespace {

// The rows the pane reports.
class SkipListModel final : public QAbstractTableModel {
public:
    explicit SkipListModel(PreferencesSkipListView* pane) : QAbstractTableModel(pane), pane_(pane) {}
    // A valid parent means a question about children of a cell; a flat table has none.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : pane_->numberOfRows(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    // A model reset makes the table ask for its counts again and also clears its selection.
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    PreferencesSkipListView* pane_;
};

// Qt keeps override cursors on a stack, so the previous one is popped before another is pushed.
// Repeated drag enters thus leave one entry, and the arrow shape just pops.
void setCursorShape(Qt::CursorShape shape) {
    QGuiApplication::restoreOverrideCursor();
    if (shape != Qt::ArrowCursor) QGuiApplication::setOverrideCursor(shape);
}

}  // namespace

SkipListPathCellView::SkipListPathCellView(QWidget* parent) : TableCellViewWithTrackingArea(parent) {
    iconImgView_ = new ImageView;
    iconImgView_->setFixedSize(16, 16);
    pathLabel_ = new QLabel;
    // Without this, QLabel guesses the format, and a file name that looks like markup would be
    // rendered as such.
    pathLabel_->setTextFormat(Qt::PlainText);
    // The rows are drawn light in either look.
    pathLabel_->setStyleSheet(QStringLiteral("color: #1d1d1f;"));
    openBtn_ = new KitButton;
    Image reveal = namedImage("skip_list_reveal_path");
    reveal.setTemplate(true);
    openBtn_->setImagePosition(ImagePosition::imageOnly);
    openBtn_->setImage(flexibleImageWith(reveal, Color(0.25, 0.25, 0.28)));
    openBtn_->setFixedSize(20, 20);
    openBtn_->hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(iconImgView_);
    // The stretch gives the path the free width and keeps the open button at the right edge.
    row->addWidget(pathLabel_, 1);
    row->addWidget(openBtn_);
    setTrackMouseMovedEvents(true);
    connect(openBtn_, &KitButton::actionSent, this, &SkipListPathCellView::onOpenButtonPressed);
}

void SkipListPathCellView::setUp(const std::string& path) {
    path_ = path;
    iconImgView_->setImage(Image(FolderIconsManager::getIconForPath(path), QSizeF(16, 16)));
    // Names need not be UTF-8: shown lossily, kept as bytes.
    pathLabel_->setText(QString::fromUtf8(path.data(), qsizetype(path.size())));
}

void SkipListPathCellView::isHoveredDidChange(bool hovered) { openBtn_->setHidden(!hovered); }

void SkipListPathCellView::onOpenButtonPressed() {
    // Until setUp() has run there is no path, and the press does nothing.
    if (path_) VXWorkspace::revealInFinderUrl(path_, window());
}

void SkipListPathRowView::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void SkipListPathRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // Qt counts y downwards: the line that lies at the bottom in y-up terms is the top row here.
    painter.fillRect(QRect(0, 0, w, 1), QColor(246, 246, 246));
    painter.fillRect(QRect(0, 1, w, h - 1), Qt::white);
    // Drawn last and opaque, so a selected row also covers its separator line.
    if (selected_) painter.fillRect(rect(), QColor(231, 243, 255));
}

PreferencesSkipListView::PreferencesSkipListView(QWidget* parent) : QWidget(parent) {
    tableView_ = new QTableView;
    // setModel() does not take ownership; the pane, as the model's parent, deletes it.
    tableView_->setModel(new SkipListModel(this));
    tableView_->horizontalHeader()->hide();
    tableView_->verticalHeader()->hide();
    tableView_->horizontalHeader()->setStretchLastSection(true);
    tableView_->verticalHeader()->setDefaultSectionSize(int(kRowHeight));
    addBtn_ = CustomButton::create<CustomButton>();
    addBtn_->setTitle("+");
    removeBtn_ = CustomButton::create<CustomButton>();
    removeBtn_->setTitle("−");
    auto* column = new QVBoxLayout(this);
    column->addWidget(tableView_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addBtn_);
    buttons->addWidget(removeBtn_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(addBtn_, &KitButton::actionSent, this, &PreferencesSkipListView::onAddButtonPressed);
    connect(removeBtn_, &KitButton::actionSent, this, &PreferencesSkipListView::onRemoveBtnPressed);

    // Waking: drops of file URLs, the cell's interface file, the identifiers.
    setAcceptDrops(true);
    registerNib(*tableView_, QStringLiteral("SkipListPathCellView"), [] { return new SkipListPathCellView; });
    setAccessibilityIdentifier(addBtn_, "preferencesSkipList.add.button");
    setAccessibilityIdentifier(removeBtn_, "preferencesSkipList.remove.button");
    setAccessibilityIdentifier(tableView_, "preferencesSkipList.skipList.table");
}

PreferencesSkipListView::~PreferencesSkipListView() = default;

void PreferencesSkipListView::updateData() { reloadSkipList(); }

// The cast relies on the constructor having installed a SkipListModel; giving the table another
// model type would break it.
void PreferencesSkipListView::reloadSkipList() { static_cast<SkipListModel*>(tableView_->model())->reload(); }

// Hands out the first view that is not visible, and makes a new one if there is none. A caller
// must therefore have a view on screen before asking for the next, or it gets the same one again.
// Entries whose view was deleted are null and are skipped.
SkipListPathRowView* PreferencesSkipListView::rowViewForRow(int) {
    for (const auto& view : rowViews_) {
        if (view && !view->isVisible()) return view;
    }
    auto* view = new SkipListPathRowView(tableView_->viewport());
    view->setObjectName(QStringLiteral("SkipListPathRowView"));
    rowViews_.emplace_back(view);
    return view;
}

SkipListPathCellView* PreferencesSkipListView::viewForRow(int) {
    return qobject_cast<SkipListPathCellView*>(makeViewWithIdentifier(*tableView_, QStringLiteral("SkipListPathCellView")));
}

std::optional<std::vector<std::string>> PreferencesSkipListView::runOpenPanel() {
    // A runner, when set, answers for the dialog; as with the dialog, nullopt means cancelled.
    if (openPanelRunner_) return openPanelRunner_();
    QFileDialog panel(window());
    panel.setOption(QFileDialog::DontUseNativeDialog, true);
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setLabelText(QFileDialog::Accept, QString::fromStdString(CommonPhrasesLocalizable::addString()));
    // exec() runs an event loop, so moves and their lookup answers are handled while this method
    // waits. The panel is the connection's context, which ends the connection with it.
    connect(&panel, &QFileDialog::currentChanged, &panel, [this, &panel](const QString& path) { followCurrent(panel, path); });
    const int answer = panel.exec();
    ++currentLook_;  // an answer still to come finds no dialog
    if (answer != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& file : panel.selectedFiles()) paths.push_back(file.toStdString());
    return paths;
}

void PreferencesSkipListView::followCurrent(QFileDialog& panel, const QString& path) {
    // The toolkit's dialog opens a folder on accept; with this it takes the folder instead.
    const std::uint64_t look = ++currentLook_;
    // A copy of the name's bytes goes into the lookup, so the work touches no widget.
    const std::string bytes = QFile::encodeName(path).toStdString();
    // The answer may come after the dialog or the pane is gone; these pointers then read null.
    QPointer<QFileDialog> dialog(&panel);
    QPointer<PreferencesSkipListView> self(this);
    platform::PathLookup::run<bool>(
        "skip-list:" + bytes,
        [bytes] { return LocationQueries::isFolderNow(bytes); },
        [dialog, self, look](bool folder) {
            // If entry A got look 1 and entry B look 2, A's late answer finds currentLook_ at 2
            // and is dropped, so it cannot set the mode for B.
            if (!dialog || !self || self->currentLook_ != look) return;
            // Set both ways: moving from a folder back to a file has to restore the file mode.
            dialog->setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFiles);
        },
        [dialog, self, look, bytes] {
            if (dialog && self && self->currentLook_ == look) FolderDoesNotAnswerNote::show(*dialog, bytes);
        });
}

void PreferencesSkipListView::onAddButtonPressed() {
    // Cancelling leaves the earlier paths; a given list replaces them.
    if (auto paths = runOpenPanel()) lastPaths_ = std::move(*paths);
}

void PreferencesSkipListView::onRemoveBtnPressed() {
    // The rows to remove; with no list behind the table there is nothing to remove them from.
    lastRemovedRows_.clear();
    // Read before the reload, whose reset clears the selection.
    for (const QModelIndex& index : tableView_->selectionModel()->selectedRows()) lastRemovedRows_.push_back(index.row());
    reloadSkipList();
}

std::vector<std::string> PreferencesSkipListView::droppedPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    // Our own items carry their URLs only for other applications.
    if (dragged_items::isOwn(data)) return paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

void PreferencesSkipListView::draggingEnded(const QMimeData* data) {
    // Comes before the early returns, so the copy cursor goes away however the drag ended.
    setCursorShape(Qt::ArrowCursor);
    if (!data || !isMouseInView(this)) return;
    // Replaces the earlier paths even when the drop held no local file, leaving the list empty.
    lastPaths_ = droppedPaths(*data);
}

void PreferencesSkipListView::dragEnterEvent(QDragEnterEvent* event) {
    setCursorShape(Qt::DragCopyCursor);
    // Without accepting here, Qt would not deliver the drop.
    event->acceptProposedAction();
}

void PreferencesSkipListView::dragLeaveEvent(QDragLeaveEvent*) { setCursorShape(Qt::ArrowCursor); }

void PreferencesSkipListView::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    // Qt sends no leave event after a drop, so the cursor is reset through this call.
    draggingEnded(event->mimeData());
}
