#pragma once

// The sidebar until its own table exists: one plain list of the volumes, then the favourites,
// then the recents, each row the location's name (and, while it is scanned, a mark).
//
// - The logic (rows, selection, scanned roots) is plain; makeView() gives the list widget that
//   shows it and turns a click into a selection.
// - The delegate hears a selection whenever the selected location differs from the one it heard
//   last; refilling the rows and selecting the same location again tells it nothing.
// - Main thread only.

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "sidebar/volumes_table_controller.h"

class QListWidget;
class QWidget;

class PlainVolumesTable : public VolumesTableController {
public:
    explicit PlainVolumesTable(std::string homeFolder);
    ~PlainVolumesTable() override;

    void setDelegate(VolumesTableControllerDelegate* delegate) override { delegate_ = delegate; }
    std::string getSelectedVolume() const override;
    std::shared_ptr<TopLevelItem> getObjectForSelectedRow() const override;
    bool selectVolumeByName(const std::string& path) override;
    bool selectVolumeByNameOrAny(const std::string& path) override;
    std::shared_ptr<TopLevelItem> selectHomeFolder() override;
    void makeSelectedVolumeVisible() override;
    void resetVolumesArray() override { volumes_.clear(); }
    void setVolumesArray(const Locations& volumes, bool addOrReplace) override;
    void addFFolders(const Locations& favourites, const Locations& recents) override;
    void reloadData(bool keepSelection) override;
    void setScannedRootInfo(const ItemRef<FolderSystemItem>& root, ScanningState state) override;
    void volumesCountChanged(int count, const std::string& path, const std::shared_ptr<TopLevelItem>& added) override;

    // What the rows show, in order (the list's texts).
    Locations rows() const;
    QString rowText(const TopLevelItem& item) const;

    // The list widget of these rows, owned by `parent`; one at a time.
    QListWidget* makeView(QWidget* parent);
    // A click on a row.
    void selectRow(int row);

private:
    void select(const std::shared_ptr<TopLevelItem>& item);
    void refreshView();
    std::shared_ptr<TopLevelItem> find(const std::string& path) const;

    std::string homeFolder_;
    VolumesTableControllerDelegate* delegate_ = nullptr;
    Locations volumes_;
    Locations favourites_;
    Locations recents_;
    std::shared_ptr<TopLevelItem> selected_;
    std::optional<std::string> lastSelectedPath_;
    std::weak_ptr<TopLevelItem> reported_;
    QPointer<QListWidget> view_;
    bool refreshing_ = false;
};
