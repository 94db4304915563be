#pragma once

// The rate manager's presenter: one dialogue at a time, shown as a sheet over the given window,
// else over the parent of the last presentation, else over the application's main window.
//
// - present() gives the dialogue the page on the main queue and begins the sheet one second
//   after loading began, whether or not the page has finished by then. A presentation closed
//   within that second shows no sheet.
// - The presenter counts as presented from present() until close(), or until the dialogue's
//   window closes or goes in any other way (its sheet is then ended too), so a sheet closed
//   by other means never blocks the later ones.
// - The one dialogue of the run is shared by every presenter and made at the first presentation
//   (its page starts the web engine); tests give their own.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "web/VelmoraRate/rate_html_presenter.h"
#include "web/VelmoraRate/rate_manager.h"
#include "web/VelmoraRate/window/rate_dialogue.h"

class RateHTMLPresenterImp : public RateHTMLPresenter,
                             public RateDialogueDelegate,
                             public std::enable_shared_from_this<RateHTMLPresenterImp> {
public:
    static constexpr double kSheetDelaySeconds = 1.0;

    // The application's main window, the last resort for a parent; none: there is none.
    static void setMainWindowProvider(std::function<QWidget*()> provider);
    static QWidget* mainWindow();
    // The dialogue of the run, made on first use and kept to the end.
    static const std::shared_ptr<RateDialogue>& sharedDialogue();

    // Without a dialogue: the shared one, once it is needed.
    explicit RateHTMLPresenterImp(std::shared_ptr<RateDialogue> dialogue = nullptr);

    bool present(const std::shared_ptr<RateUniversalHTMLLoader>& loader, QObject* window) override;
    void close() override;
    VXWeakObjects<RateHTMLPresenterListener>& listeners() override { return listeners_; }

    void didReceiveAction(RateDialogue& dialogue, const std::string& action) override;
    void dialogueWindowDidClose(RateDialogue& dialogue, const QWidget* window, bool destroyed) override;

    bool isPresented() const { return isPresented_.load(); }
    QWidget* sheetParent() const { return sheetParent_; }
    RateDialogue& dialogue();

private:
    void beginSheet(int presentation);

    VXWeakObjects<RateHTMLPresenterListener> listeners_;
    QPointer<QWidget> sheetParent_;
    std::atomic<bool> isPresented_{false};
    std::shared_ptr<RateDialogue> dialogue_;
    // Which present() the pending sheet belongs to, and the window shown as a sheet (identity only).
    int presentation_ = 0;
    const QWidget* sheetWindow_ = nullptr;
};

// The manager with the package's own presenter over the shared dialogue.
std::shared_ptr<RateManager> makeRateManagerWithWindows(std::shared_ptr<RateManagerFactory> factory);
