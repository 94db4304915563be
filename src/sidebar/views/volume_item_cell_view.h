#pragma once

// The cell of a location row: the location's icon, its name, the spinner while it is scanned and
// the action button that starts, stops or repeats its scan.
//
// - The look beside the name follows volumeItemRowLook() and is recomputed on every change of
//   hover, selection, collapse and configuration; a new scanning state shows when the row is
//   configured again.
// - The name and icon take the selected colours while the row is selected or hovered. The name
//   goes into styled text escaped, so "<b>" or "&" in it show as they are; tooltips quote a
//   folder's path and a volume's name.
// - The name label is hidden while the sidebar is collapsed; only the icon, and the controls of
//   the row's state, show then.
// - The location, the listener and the collapse state are held weakly.
// - Main thread only.

#include <QLabel>

#include <memory>
#include <string>

#include "scan/locations/top_level_item.h"
#include "sidebar/views/observable_boolean_follower.h"
#include "sidebar/views/table_cell_view_with_tracking.h"
#include "sidebar/views/volumes_table_view.h"

class AttributedLabel;
class CVProgressIndicator;
class VolumeItemActionButton;

class VolumeItemCellViewListener {
public:
    virtual ~VolumeItemCellViewListener() = default;
    // Some scan runs.
    virtual bool hasProccessingVolume() const = 0;
    virtual void startScanItem(const std::shared_ptr<TopLevelItem>& item) = 0;
    virtual void stopScanItem(const std::shared_ptr<TopLevelItem>& item) = 0;
};

class VolumeItemCellView : public TableCellViewWithTracking, public RowSelectionFollower {
    Q_OBJECT

public:
    static constexpr int kIconSize = 20;

    explicit VolumeItemCellView(QWidget* parent = nullptr);
    ~VolumeItemCellView() override;

    QLabel* iconImgView() const { return iconImgView_; }
    AttributedLabel* nameLabel() const { return nameLabel_; }
    CVProgressIndicator* spinner() const { return spinner_; }
    VolumeItemActionButton* actionBtn() const { return actionBtn_; }
    std::shared_ptr<TopLevelItem> item() const { return item_.lock(); }
    std::shared_ptr<VolumeItemCellViewListener> listener() const { return listener_.lock(); }
    void setListener(const std::shared_ptr<VolumeItemCellViewListener>& listener) { listener_ = listener; }
    std::shared_ptr<ObservableBoolean> isMenuCollapsed() const { return isMenuCollapsed_.observable(); }
    void setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed);
    const std::string& nameValueCache() const { return nameValueCache_; }
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);

    void configureWith(const std::shared_ptr<TopLevelItem>& item, const std::shared_ptr<ObservableBoolean>& menuCollapsed);
    void updateName();
    void updateTexts();
    void updateActionControls();
    void updateIcon();
    void onActionButtonPressed();

    void setIsHovered(bool hovered) override;
    void setRowSelected(bool selected) override { setIsSelected(selected); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    // The tooltips' label: a folder's path, a volume's name.
    std::string label() const;
    bool isHighlighted() const { return isSelected_ || isHovered(); }

    QLabel* iconImgView_;
    AttributedLabel* nameLabel_;
    CVProgressIndicator* spinner_;
    VolumeItemActionButton* actionBtn_;
    std::weak_ptr<TopLevelItem> item_;
    std::weak_ptr<VolumeItemCellViewListener> listener_;
    ObservableBooleanFollower isMenuCollapsed_;
    std::string nameValueCache_;
    bool isSelected_ = false;
};
