#pragma once

// The skip-list pane: a table of paths with add and remove buttons and a drop area for files and
// folders. No window shows it yet and no list stands behind it: the table has no rows, and Add,
// Remove and a drop end with the chosen paths (or the selection) in hand, storing nothing.
//
// - A drop is read only when it ends with the pointer inside the pane.
// - The desktop's file dialog cannot choose files and folders in one go: Add opens the toolkit's
//   own dialog on existing files and takes a chosen folder too. Whether the entry it is on is a
//   folder is looked at off the main thread; one that does not answer is named over the dialog.
// - SkipListPathCellView shows an item's icon and path, and an open button while hovered that
//   reveals the item in the file manager. Main thread only.

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/tables/hoverable_views.h"

#include <QLabel>
class QFileDialog;
class QMimeData;

class SkipListPathCellView : public TableCellViewWithTrackingArea {
    Q_OBJECT

public:
    explicit SkipListPathCellView(QWidget* parent = nullptr);

    ImageView* iconImgView() const { return iconImgView_; }
    QLabel* pathLabel() const { return pathLabel_; }
    KitButton* openBtn() const { return openBtn_; }
    const std::optional<std::string>& path() const { return path_; }

    virtual void setUp(const std::string& path);
    virtual void onOpenButtonPressed();

protected:
    void isHoveredDidChange(bool hovered) override;

private:
    QPointer<ImageView> iconImgView_;
    QPointer<QLabel> pathLabel_;
    QPointer<KitButton> openBtn_;
    std::optional<std::string> path_;
};

class SkipListPathRowView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
};

class PreferencesSkipListView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kRowHeight = 30;

    explicit PreferencesSkipListView(QWidget* parent = nullptr);
    ~PreferencesSkipListView() override;

    CustomButton* addBtn() const { return addBtn_; }
    CustomButton* removeBtn() const { return removeBtn_; }
    QTableView* tableView() const { return tableView_; }

    virtual void loadDefaultInformation() {}
    virtual void updateData();
    virtual void reloadSkipList();
    virtual void onAddButtonPressed();
    virtual void onRemoveBtnPressed();

    // The table's data source and delegate.
    int numberOfRows() const { return 0; }
    double heightOfRow(int) const { return kRowHeight; }
    SkipListPathRowView* rowViewForRow(int row);
    SkipListPathCellView* viewForRow(int row);

    // The paths an add or a drop ended with, the rows a remove read (nothing keeps them).
    const std::vector<std::string>& lastPaths() const { return lastPaths_; }
    const std::vector<int>& lastRemovedRows() const { return lastRemovedRows_; }
    // The paths of a drop's items that carry a file URL; others are skipped.
    static std::vector<std::string> droppedPaths(const QMimeData& data);
    // Replaces the dialog (tests): it answers the chosen paths, none when cancelled.
    void setOpenPanelRunner(std::function<std::optional<std::vector<std::string>>()> runner) {
        openPanelRunner_ = std::move(runner);
    }
    // What the dialog's move onto `path` does: a folder makes it take folders. The answer of the
    // last move only, while the dialog is up.
    void followCurrent(QFileDialog& panel, const QString& path);
    // What the end of a drag does with what it carried.
    void draggingEnded(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::optional<std::vector<std::string>> runOpenPanel();

    QPointer<CustomButton> addBtn_;
    QPointer<CustomButton> removeBtn_;
    QPointer<QTableView> tableView_;
    std::vector<std::string> lastPaths_;
    std::vector<int> lastRemovedRows_;
    std::vector<QPointer<SkipListPathRowView>> rowViews_;
    std::function<std::optional<std::vector<std::string>>()> openPanelRunner_;
    std::uint64_t currentLook_ = 0;
};
