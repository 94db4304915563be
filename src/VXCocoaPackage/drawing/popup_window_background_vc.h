#pragma once

// PopupWindowBackgroundVC: the popup chrome over a blurred backdrop, both filling the view, with
// the popup corner radius and a clear background outside the corners. Built in code.
//
// - The header height is handed to the chrome when the view loads (made), as the interface did.

#include <QWidget>

#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/painted/adaptive_blend_view.h"

class PopupWindowBackgroundVC : public QWidget {
    Q_OBJECT

public:
    explicit PopupWindowBackgroundVC(QWidget* parent = nullptr);
    PopupWindowBackgroundVC(double headerHeight, QWidget* parent = nullptr);

    double headerHeight() const { return headerHeight_; }
    AdaptiveBlendViewControllerContainer* adaptiveBlend() const { return adaptiveBlend_; }
    PopupWindowMainView* mainView() const { return mainView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double headerHeight_;
    AdaptiveBlendViewControllerContainer* adaptiveBlend_;
    PopupWindowMainView* mainView_;
};
