#pragma once

// VXFinderTextFieldVC: the expandable search field's state, layout, animations and event
// handling. Collapsed it is a square button with a magnifier; a click or makeFirstResponder
// expands it into a full-width field holding the search bar, which then gets the focus.
//
// - It folds back on the bar's clear button and on clearSearchBarWithNeedToClose; while the
//   query is empty also on the end of editing, on a press anywhere in the application outside
//   the field (or on its visible icon), seen by the application's event filter, which always
//   passes the press on, and when its window resigns key (is deactivated).
// - Expansion and collapse are animation groups (ease-out, animationDuraion seconds) whose
//   completions finish the change; each direction is guarded apart, so a request in the other
//   direction starts at once and the earlier completion still runs later.
// - enable false takes effect at once; true 0.5 s later (enableDelayMs), read afresh then, so a
//   disable in between wins.
// - Made by its presenter, which owns it (shared, for the event handler's weak listener) and
//   calls awakeFromNib once. Main thread only.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "VXCocoaPackage/plumbing/event_handler.h"
#include "foundation/color.h"
#include "foundation/owned_view.h"
#include "search/views/faded_image_view.h"
#include "search/views/layout_view.h"
#include "search/views/vx_finder_text_field_area_view.h"
#include "search/views/search_bar_presenter.h"
#include "search/views/vx_finder_text_field_layout.h"

class SearchBarPresenterImpl;
class VXFinderTextFieldStateObserver;
class WindowEventsObserver;

class VXFinderTextFieldVC : public QObject,
                            public SearchBarVCDelegate,
                            public SearchBarEndEditingObserver,
                            public VXEventHandlerListener,
                            public std::enable_shared_from_this<VXFinderTextFieldVC> {
    Q_OBJECT

public:
    static constexpr int kEnableDelayMs = 500;

    VXFinderTextFieldVC();
    ~VXFinderTextFieldVC() override;

    void awakeFromNib();

    QWidget* view() const;
    VXFinderTextFieldAreaView* interactiveArea() const { return interactiveArea_; }
    FadedImageView* imageView() const { return imageView_; }
    QWidget* searchBarContainer() const;
    const FinderTextFieldLayout& layoutState() const { return layout_; }
    SearchBarPresenter& searchBarPresenter() const;
    VXEventHandler& eventsHandler() const { return *eventsHandler_; }

    VXFinderTextFieldStateObserver* stateObserver() const { return stateObserver_; }
    void setStateObserver(VXFinderTextFieldStateObserver* observer) { stateObserver_ = observer; }
    bool isExpanded() const { return isExpanded_; }
    bool isExpanding() const { return isExpanding_; }
    bool isCollapsing() const { return isCollapsing_; }
    bool isObservingWindowKeyState() const { return isObservingWindowKeyState_; }
    double buttonXPosition() const { return buttonXPosition_; }
    void setButtonXPositionWithPosition(double position, bool useAnimation);

    double animationDuraion() const { return animationDuraion_; }
    void setAnimationDuraion(double seconds) { animationDuraion_ = seconds; }
    bool needToHideButtonImage() const { return needToHideButtonImage_; }
    void setNeedToHideButtonImage(bool hide);
    double buttonSize() const { return buttonSize_; }
    void setButtonSize(double size);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool enable() const { return enable_; }
    void setEnable(bool enable);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    int enableDelayMs() const { return enableDelayMs_; }
    void setEnableDelayMs(int ms) { enableDelayMs_ = ms; }

    void customizeHoverStateWithBorderColor(const Color& borderColor, const Color& bgColor);
    void clearSearchBarWithNeedToClose(bool needToClose);
    void applyButtonSize();
    void collapse(bool animated);
    void makeFirstResponder();
    void expand(bool animated);

    void parentWindowDidResignKey();
    void clearButtonPressed() override;
    void searchBarDidEndEditingWith(const std::string& text) override;
    EventFate handleEvent(const LocalEvent& event) override;

private:
    void viewDidAppear();
    void layoutSubviews();
    // Runs `changes` (progress 0 to 1, eased) now, or as an animation of animationDuraion, then
    // `completion`. The newest transition drives the layout; earlier ones still complete.
    void transition(bool animated, std::function<void(double)> changes, std::function<void()> completion);

    QPointer<VXFinderTextFieldAreaView> interactiveArea_;
    QPointer<QWidget> imageViewContainer_;
    QPointer<FadedImageView> imageView_;
    QPointer<LayoutView> searchBarContainer_;
    FinderTextFieldLayout layout_;
    VXFinderTextFieldStateObserver* stateObserver_ = nullptr;
    std::unique_ptr<SearchBarPresenterImpl> searchBarPresenter_;
    bool isExpanded_ = false;
    double buttonXPosition_ = 0;
    bool isCollapsing_ = false;
    bool isExpanding_ = false;
    std::shared_ptr<VXEventHandlerImpl> eventsHandler_;
    bool isObservingWindowKeyState_ = false;
    std::unique_ptr<WindowEventsObserver> windowObserver_;
    double animationDuraion_ = 0.2;
    bool needToHideButtonImage_ = true;
    double buttonSize_ = 24;
    double cornerRadius_ = 8;
    bool enable_ = true;
    double borderWidth_ = 0.5;
    int enableDelayMs_ = kEnableDelayMs;
    int transitionGeneration_ = 0;
    bool isFoldingPress_ = false;
    OwnedView<LayoutView> view_;  // last, so it goes first, as a delete in the destructor did
};
