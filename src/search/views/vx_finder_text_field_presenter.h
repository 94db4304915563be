#pragma once

// The expandable search field as its owner sees it (the search panel): a magnifier button that
// expands into a field holding the search bar, whose delegate the owner sets to hear the query.
//
// - VXFinderTextFieldPresenterImpl keeps its own copies of the five appearance settings: each
//   setter stores and forwards to the view controller, each getter answers the copy. They start
//   equal to the view controller's: 0.2 s, hide the icon, 24, 8 and 0.5.
// - The view is the field's root; the owner adds it to its container and keeps the presenter,
//   which owns everything else. The observer is not owned. Main thread only.

#include <memory>

#include "foundation/color.h"

class QWidget;
class SearchBarPresenter;
class VXFinderTextFieldStateObserver;
class VXFinderTextFieldVC;

class VXFinderTextFieldPresenter {
public:
    virtual ~VXFinderTextFieldPresenter() = default;
    virtual bool isExpanded() const = 0;
    virtual bool enable() const = 0;
    virtual void setEnable(bool enable) = 0;
    virtual QWidget* view() const = 0;
    // Expands the field (while enabled) and gives its search bar the focus.
    virtual void makeFirstResponder() = 0;
    virtual SearchBarPresenter& searchBarPresenter() const = 0;
    virtual void setStateObserverWithObserver(VXFinderTextFieldStateObserver* observer) = 0;
    virtual void setButtonXPositionWithPosition(double position, bool useAnimation) = 0;
    virtual double animationDuraion() const = 0;
    virtual void setAnimationDuraion(double seconds) = 0;
    virtual bool needToHideButtonImage() const = 0;
    virtual void setNeedToHideButtonImage(bool hide) = 0;
    virtual double buttonSize() const = 0;
    virtual void setButtonSize(double size) = 0;
    virtual double cornerRadius() const = 0;
    virtual void setCornerRadius(double radius) = 0;
    virtual double borderWidth() const = 0;
    virtual void setBorderWidth(double width) = 0;
    // Clears the query; with true the field then collapses.
    virtual void clearSearchBarWithNeedToClose(bool needToClose) = 0;
    virtual void customizeHoverStateWithBorderColor(const Color& borderColor, const Color& bgColor) = 0;
};

class VXFinderTextFieldPresenterImpl : public VXFinderTextFieldPresenter {
public:
    VXFinderTextFieldPresenterImpl();
    ~VXFinderTextFieldPresenterImpl() override;

    bool isExpanded() const override;
    bool enable() const override;
    void setEnable(bool enable) override;
    QWidget* view() const override;
    void makeFirstResponder() override;
    SearchBarPresenter& searchBarPresenter() const override;
    void setStateObserverWithObserver(VXFinderTextFieldStateObserver* observer) override;
    void setButtonXPositionWithPosition(double position, bool useAnimation) override;
    double animationDuraion() const override { return animationDuraion_; }
    void setAnimationDuraion(double seconds) override;
    bool needToHideButtonImage() const override { return needToHideButtonImage_; }
    void setNeedToHideButtonImage(bool hide) override;
    double buttonSize() const override { return buttonSize_; }
    void setButtonSize(double size) override;
    double cornerRadius() const override { return cornerRadius_; }
    void setCornerRadius(double radius) override;
    double borderWidth() const override { return borderWidth_; }
    void setBorderWidth(double width) override;
    void clearSearchBarWithNeedToClose(bool needToClose) override;
    void customizeHoverStateWithBorderColor(const Color& borderColor, const Color& bgColor) override;

    VXFinderTextFieldVC& vc() const { return *vc_; }

private:
    std::shared_ptr<VXFinderTextFieldVC> vc_;
    double animationDuraion_ = 0.2;
    bool needToHideButtonImage_ = true;
    double buttonSize_ = 24;
    double cornerRadius_ = 8;
    double borderWidth_ = 0.5;
};
