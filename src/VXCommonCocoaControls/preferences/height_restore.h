#pragma once

// Keeping the height a user gave a preferences tab: HeightRestoreView tells its delegate when a
// live resize of it ends, and HeightRestoreManager stores the height in the standard user defaults
// under "<defaultPrefix>-<the tab's HeightRestoreIdentifier>".
//
// - Qt reports no end of a live resize: the window that resizes the view calls
//   viewDidEndLiveResize() when the user lets go.
// - reset() forgets every stored height of the prefix (and only those), then switches the optional
//   bottom constraint on for 0.1 s so that the layout falls back to its natural height.
// - How a stored height is applied back is the creator's. Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"

class HeightRestoreViewDelegate {
public:
    virtual ~HeightRestoreViewDelegate() = default;
    virtual void heightRestoreViewDidEndLiveResize() = 0;
};

class HeightRestoreView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    const std::shared_ptr<HeightRestoreViewDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<HeightRestoreViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void viewDidEndLiveResize();

private:
    std::shared_ptr<HeightRestoreViewDelegate> delegate_;
};

// A constraint that takes part or not; `changed` runs after each switch.
struct SwitchableConstraint {
    double constant = 0;
    bool active = false;
    std::function<void()> changed;
    void setActive(bool on);
};

class HeightRestoreManager : public HeightRestoreViewDelegate {
public:
    HeightRestoreManager(QWidget* parentView, HeightRestoreView* heightRestoreView,
                         std::shared_ptr<SwitchableConstraint> heightRestoreViewHeightConstraint,
                         std::shared_ptr<SwitchableConstraint> bottomOptionalConstraint, std::string defaultPrefix);

    const std::shared_ptr<const HeightRestoreIdentifiable>& subview() const { return subview_; }
    void setSubview(std::shared_ptr<const HeightRestoreIdentifiable> subview) { subview_ = std::move(subview); }
    const std::string& defaultPrefix() const { return defaultPrefix_; }

    // The key of the current subview's height; none without a subview.
    std::optional<std::string> heightKey() const;
    void saveHeight();
    void reset();

    void heightRestoreViewDidEndLiveResize() override { saveHeight(); }

private:
    QWidget* parentView_;
    QPointer<HeightRestoreView> heightRestoreView_;
    std::shared_ptr<SwitchableConstraint> heightRestoreViewHeightConstraint_;
    std::shared_ptr<SwitchableConstraint> bottomOptionalConstraint_;
    std::shared_ptr<const HeightRestoreIdentifiable> subview_;
    std::string defaultPrefix_;
};
