/*
 * Holds three lists of locations and treats them as one run of rows, which rows() puts together
 * anew each time. Replacing the lists only stores them; reloadData() then settles the selection
 * and redraws. Each selection, from a click or from code, goes through select(), the one place
 * that tells the delegate. refreshView() rebuilds the list widget from this state and does nothing
 * while there is no widget.
 */
#include "sidebar/plain_volumes_table.h"

#include <QFile>
#include <QListWidget>

#include <algorithm>

PlainVolumesTable::PlainVolumesTable(std::string homeFolder) : homeFolder_(std::move(homeFolder)) {}

PlainVolumesTable::~PlainVolumesTable() = default;

// After a reload that drops the selection, the last selected path is still given; the home folder
// is given only until something has been selected.
std::string PlainVolumesTable::getSelectedVolume() const {
    if (selected_) return selected_->getFullPath();
    return lastSelectedPath_.value_or(homeFolder_);
}

std::shared_ptr<TopLevelItem> PlainVolumesTable::getObjectForSelectedRow() const { return selected_; }

PlainVolumesTable::Locations PlainVolumesTable::rows() const {
    Locations all = volumes_;
    all.insert(all.end(), favourites_.begin(), favourites_.end());
    all.insert(all.end(), recents_.begin(), recents_.end());
    return all;
}

// The first match wins, so a path that is both a favourite and a recent gives the favourite.
std::shared_ptr<TopLevelItem> PlainVolumesTable::find(const std::string& path) const {
    for (const auto& item : rows()) {
        if (item && item->getFullPath() == path) return item;
    }
    return nullptr;
}

bool PlainVolumesTable::selectVolumeByName(const std::string& path) {
    std::shared_ptr<TopLevelItem> item = find(path);
    if (!item) return false;
    select(item);
    return true;
}

// False means the path was not found, even though the first row has then been selected in its
// place.
bool PlainVolumesTable::selectVolumeByNameOrAny(const std::string& path) {
    if (selectVolumeByName(path)) return true;
    const Locations all = rows();
    if (!all.empty()) select(all.front());
    return false;
}

// Looks among the favourites only. Without the home folder there it returns null and leaves the
// selection alone.
std::shared_ptr<TopLevelItem> PlainVolumesTable::selectHomeFolder() {
    std::shared_ptr<TopLevelItem> home;
    for (const auto& item : favourites_) {
        if (item && item->getFullPath() == homeFolder_) home = item;
    }
    if (home) select(home);
    return home;
}

void PlainVolumesTable::makeSelectedVolumeVisible() {
    if (view_ && view_->currentItem()) view_->scrollToItem(view_->currentItem());
}

void PlainVolumesTable::setVolumesArray(const Locations& volumes, bool addOrReplace) {
    if (addOrReplace) volumes_.clear();
    volumes_.insert(volumes_.end(), volumes.begin(), volumes.end());
}

void PlainVolumesTable::addFFolders(const Locations& favourites, const Locations& recents) {
    favourites_ = favourites;
    recents_ = recents;
}

void PlainVolumesTable::reloadData(bool keepSelection) {
    // The path is kept rather than the item, because the lists may hold new objects for the same
    // places by now. The selection is set without select(), so the delegate hears nothing.
    const std::optional<std::string> previous =
        selected_ ? std::optional<std::string>(selected_->getFullPath()) : std::nullopt;
    selected_.reset();
    if (keepSelection && previous) selected_ = find(*previous);
    refreshView();
}

void PlainVolumesTable::setScannedRootInfo(const ItemRef<FolderSystemItem>& root, ScanningState state) {
    if (!root) return;
    const std::string path = root->getFullPath();
    for (const Locations* list : {&volumes_, &favourites_, &recents_}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const auto& item) { return item && item->getFullPath() == path; });
        if (it == list->end()) continue;
        (*it)->setScannedRoot(root);
        (*it)->setScanningState(state);
        // Only the first list with this path is updated, in row order.
        break;
    }
    refreshView();
}

void PlainVolumesTable::volumesCountChanged(int count, const std::string& path,
                                            const std::shared_ptr<TopLevelItem>& added) {
    std::erase_if(volumes_, [&](const auto& item) { return item && item->getFullPath() == path; });
    // The selection survives if another list still has a row with that path.
    if (selected_ && !find(selected_->getFullPath())) selected_.reset();
    refreshView();
}

// Needs a non-null item. The comparison is by object, so a new object for the same path is
// reported again. reported_ is set before the delegate is called, so a selection made inside that
// call is compared with the new item.
void PlainVolumesTable::select(const std::shared_ptr<TopLevelItem>& item) {
    selected_ = item;
    lastSelectedPath_ = item->getFullPath();
    refreshView();
    if (reported_.lock() == item) return;
    reported_ = item;
    if (delegate_) delegate_->didSelectionChange(item);
}

void PlainVolumesTable::selectRow(int row) {
    const Locations all = rows();
    // Qt sends -1 when no row is current, and that is ignored here.
    if (row >= 0 && static_cast<std::size_t>(row) < all.size()) select(all[static_cast<std::size_t>(row)]);
}

QString PlainVolumesTable::rowText(const TopLevelItem& item) const {
    QString text = QFile::decodeName(QByteArray::fromStdString(item.getDisplayName()));
    if (item.scanningState() == ScanningState::Scanning) text += QStringLiteral(" \u2026");
    return text;
}

QListWidget* PlainVolumesTable::makeView(QWidget* parent) {
    auto* view = new QListWidget(parent);
    view->setObjectName(QStringLiteral("VolumesTable"));
    QObject::connect(view, &QListWidget::currentRowChanged, view, [this](int row) {
        if (!refreshing_) selectRow(row);
    });
    view_ = view;
    refreshView();
    return view;
}

void PlainVolumesTable::refreshView() {
    if (!view_) return;
    // clear() and setCurrentRow() both emit currentRowChanged. Without this flag each redraw would
    // come back as a click and select() would redraw again.
    refreshing_ = true;
    view_->clear();
    const Locations all = rows();
    int current = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        view_->addItem(rowText(*all[i]));
        if (all[i] == selected_) current = static_cast<int>(i);
    }
    view_->setCurrentRow(current);
    refreshing_ = false;
}
