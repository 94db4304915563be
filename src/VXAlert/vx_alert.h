#pragma once

// The alert in the package's own look, over VXCustomAlertWindowImpl, shown as a sheet of a
// window or as an application-modal window.
//
// - Button i answers 1000 + i; with no buttons one "OK" is shown (the list itself stays empty);
//   0 means the alert could not be shown (no window).
// - The alerts manager keeps the alert alive from creation until its presentation ends (an
//   answer, endSheetModal, or no window), so a caller may let go of it after beginning a sheet.
//   An answered alert lives on until the main queue's next turn: its button is still in the
//   event that gave the answer.
// - After the first answer the window's completion is cleared: a second press does nothing.
// - A sheet shows the window inside a frame of its own, which the sheet layer deletes once the
//   sheet has ended; the window leaves it first, so the same alert can be shown again.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/vx_custom_alert_window.h"
#include "foundation/text/attributed_string.h"
#include "foundation/vx_alert_protocol.h"

class VXAlert final : public VXAlertProtocol, public std::enable_shared_from_this<VXAlert> {
    struct Private {};

public:
    // A new alert, registered with the shared manager and in its look when styles are set.
    static std::shared_ptr<VXAlert> make();
    explicit VXAlert(Private);
    ~VXAlert() override;

    std::string messageText() const override { return messageText_; }
    void setMessageText(const std::string& text) override { messageText_ = text; }
    std::string informativeText() const override { return informativeText_; }
    void setInformativeText(const std::string& text) override { informativeText_ = text; }
    // Kept, not shown: the presentation passes the plain texts.
    const std::optional<AttributedString>& attributedMessageText() const { return attributedMessageText_; }
    void setAttributedMessageText(std::optional<AttributedString> text) { attributedMessageText_ = std::move(text); }
    const std::optional<AttributedString>& attributedInformativeText() const { return attributedInformativeText_; }
    void setAttributedInformativeText(std::optional<AttributedString> text) { attributedInformativeText_ = std::move(text); }

    const std::vector<VXAlertButton>& buttons() const { return buttons_; }
    void addButtonWithTitle(const std::string& title) override { buttons_.push_back({title, std::nullopt, 0}); }
    void addButtonWithTitle(const std::string& title, const std::string& alternateTitle, std::uint64_t modifierMask) {
        buttons_.push_back({title, alternateTitle, modifierMask});
    }

    bool showsSuppressionButton() const override { return showsSuppressionButton_; }
    void setShowsSuppressionButton(bool shows) override;
    VXAlertSuppressionButton* suppressionButton() override;
    void setAccessibilityIdentifiers(std::string_view window, std::string_view suppressionButton) override;
    const std::optional<std::string>& linkButtonTitle() const { return linkButtonTitle_; }
    void setLinkButtonTitle(std::optional<std::string> title);
    void setLinkButtonAction(std::function<void()> action);

    VXCustomAlertWindowImpl& customAlertWindow() const { return *customAlertWindow_; }
    QWidget* window() const { return customAlertWindow_->window(); }
    void setWidth(double width) { customAlertWindow_->setWidth(width); }
    bool isResponseAlternated(long response) const override { return customAlertWindow_->isAlternateResponse(response); }

    // Returns at once; the handler gets the answer, or 0 at once when there is no window. An
    // answer in its alternate form goes to the alternate handler only (none given: no handler).
    void beginSheetModalForWindow(QObject* window, Handler completionHandler) override {
        beginSheetModalForWindow(window, std::move(completionHandler), nullptr);
    }
    void beginSheetModalForWindow(QObject* window, Handler completionHandler, Handler alternateCompletionHandler) override;
    // Blocks in a nested event loop until a button is chosen.
    long runModal();
    // Takes the sheet off screen; no handler is called.
    void endSheetModal() override;

private:
    class SuppressionButton;
    // The buttons of this presentation; false when there is no window to show.
    bool preparePresentation();

    std::unique_ptr<VXCustomAlertWindowImpl> customAlertWindow_;
    std::unique_ptr<SuppressionButton> suppressionButton_;
    // The frame of the sheet now up, while the sheet layer has it.
    QPointer<QWidget> sheetFrame_;
    std::string messageText_;
    std::string informativeText_;
    std::optional<AttributedString> attributedMessageText_;
    std::optional<AttributedString> attributedInformativeText_;
    std::vector<VXAlertButton> buttons_;
    bool showsSuppressionButton_ = false;
    std::optional<std::string> linkButtonTitle_;
    std::function<void()> linkButtonAction_;
};
