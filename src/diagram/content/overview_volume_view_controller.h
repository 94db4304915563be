#pragma once

// The overview of an unscanned location: a large icon, the location's name, up to four
// caption/value rows (sidebar/item_parameter.h) and a line that invites the user to start
// scanning. A double click inside the information block runs the owner's scan action.
//
// - show() fills everything anew from the location; the controller keeps no location.
// - Names and values are plain text: they are escaped before they enter the styled text, so a
//   name such as "<b>" shows as written, and bytes that are not UTF-8 show as replacement
//   characters.
// - The user's home folder shows the image "home_folder_big" at 160 points with a leading of 14;
//   any other location its desktop icon at 121 points with a leading of 34.
// - Main thread only.

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "foundation/owned_view.h"

class AttributedLabel;
class ControllerRootView;
class QLabel;
class TopLevelItem;

class OverviewVolumeViewController {
public:
    static constexpr int kRowCount = 4;

    OverviewVolumeViewController();
    ~OverviewVolumeViewController();
    OverviewVolumeViewController(const OverviewVolumeViewController&) = delete;
    OverviewVolumeViewController& operator=(const OverviewVolumeViewController&) = delete;

    // Owned by the controller until a container takes it (and then by the container).
    QWidget* view() const;

    void show(const TopLevelItem& item);

    const std::function<void()>& scanAction() const { return scanAction_; }
    void setScanAction(std::function<void()> action) { scanAction_ = std::move(action); }

    // A press of the view at `point` (view coordinates) with its click count.
    void mouseDown(int clickCount, QPointF point);

    QWidget* volumeInfoContainer() const { return volumeInfoContainer_; }
    QLabel* iconImgView() const { return iconImgView_; }
    AttributedLabel* topItemNameLabel() const { return topItemNameLabel_; }
    const std::array<AttributedLabel*, kRowCount>& pLabels() const { return pLabels_; }
    const std::array<AttributedLabel*, kRowCount>& vLabels() const { return vLabels_; }
    AttributedLabel* infoLabel() const { return infoLabel_; }
    // The icon's side and leading distance as last set.
    double iconSide() const { return iconSide_; }
    double iconLeading() const { return iconLeading_; }

private:
    void layoutBlock();

    QWidget* volumeInfoContainer_;
    QLabel* iconImgView_;
    AttributedLabel* topItemNameLabel_;
    std::array<AttributedLabel*, kRowCount> pLabels_{};
    std::array<AttributedLabel*, kRowCount> vLabels_{};
    AttributedLabel* infoLabel_;
    QWidget* textColumn_;
    double iconSide_ = 121;
    double iconLeading_ = 34;
    std::function<void()> scanAction_;
    // A container that took the view deletes it; until then it is ours.
    OwnedView<ControllerRootView, ViewRelease::unlessPlaced> view_;
};
