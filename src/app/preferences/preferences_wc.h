#pragma once

// PreferencesWC: the one preferences window of the application and the only way to show it, on
// its General tab or its disk-access tab.
//
// - The shared controller is made on first use and lives until the event loop quits; its window is
//   built then, hidden (a first show relies on finding it hidden to select the tab), also when
//   the first use is only isVisible().
// - Showing a visible window only raises it: the tab it shows stays. Closing only hides it.
// - Ctrl+1 and Ctrl+2 (the digit keys of the main row) select the tabs; every other key goes on
//   to the window.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "app/preferences/preferences_main_view.h"

class PreferencesWC;

class PreferencesWindow : public WindowWithCustomControlsCanBecomeKeyWindow {
    Q_OBJECT

public:
    explicit PreferencesWindow(PreferencesWC* controller);
    bool canBecomeKeyWindow() const override { return true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class PreferencesWC;
    void passKeyOn(QKeyEvent* event) { WindowWithCustomControlsCanBecomeKeyWindow::keyPressEvent(event); }
    QPointer<PreferencesWC> controller_;
};

class PreferencesWC : public QObject {
    Q_OBJECT

public:
    static void showPreferences(QObject* sender = nullptr);
    static void showPreferencesFullDiskAccess();
    static bool isVisible();
    // Whether the window is on screen; unlike isVisible() it makes nothing, so a menu may ask.
    static bool isShown();
    // The shared controller, made (with its window, hidden) on first use.
    static PreferencesWC& shared();

    ~PreferencesWC() override;

    PreferencesWindow* window() const { return window_.get(); }
    ColoredView* separatorView() const { return separatorView_; }
    PreferencesMainView* mainView() const { return mainView_; }
    ColoredView* toolbarBackgroundView() const { return toolbarBackgroundView_; }

    virtual void windowDidLoad();
    // Where a sheet of the window attaches, in the window's y-up frame coordinates: its top edge
    // at the rectangle's y, the lower edge of the title bar.
    virtual QRectF windowWillPositionSheet(const QRectF& proposed) const;
    // Shows `sheet` (a window, which the sheet layer then owns) hanging from that edge.
    void beginSheet(QWidget* sheet, std::function<void()> completion = nullptr);
    // The tab shortcuts; false when the key goes on to the window.
    virtual bool keyDown(QKeyEvent* event);

    // Tests only: forgets the shared controller and its window.
    static void resetSharedForTesting();

private:
    PreferencesWC();
    void show(PreferencesMainViewTab tab, bool setsIdentifier);

    std::unique_ptr<PreferencesWindow> window_;
    QPointer<ColoredView> separatorView_;
    QPointer<PreferencesMainView> mainView_;
    QPointer<ColoredView> toolbarBackgroundView_;
};
