#pragma once

// The background of the consent window's interface: once loaded, the popup windows' main view,
// without its header band, fills the connected background view. Without one nothing is added.

#include <QPointer>
#include <QWidget>

class PopupWindowMainView;

class PrivacyPolicyBackgroundViewController {
public:
    // The outlet stays empty until the interface connects it.
    PrivacyPolicyBackgroundViewController() = default;

    QWidget* backgroundView() const { return backgroundView_.data(); }
    void setBackgroundView(QWidget* view) { backgroundView_ = view; }

    void viewDidLoad();
    // The view added by viewDidLoad(), owned by the background view; none before.
    PopupWindowMainView* mainView() const { return mainView_.data(); }

private:
    QPointer<QWidget> backgroundView_;
    QPointer<PopupWindowMainView> mainView_;
};
