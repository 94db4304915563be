/*
 * Shows an alert as a QMessageBox, which itself holds the texts, buttons and check box. A sheet's
 * answer is the clicked button's place in `buttons_`, worked out when the sheet layer calls back.
 * The functions at the end choose between this alert and VXAlert by whether a manager has styles.
 */
#include "VXAlert/vx_alert_default.h"

#include <algorithm>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/sheets/window_sheets.h"

namespace {

// A default config resolves the tags, so the manager's styles play no part; message and
// informative text both go through its message style.
QString plainText(const std::string& tagged) {
    return VXCustomAlertWindowConfig().messageTextStyle->attributedString(tagged).text();
}

}  // namespace

class VXAlertDefault::SuppressionButton final : public VXAlertSuppressionButton {
public:
    explicit SuppressionButton(QMessageBox& alert) : alert_(alert) {}
    int state() const override { return alert_.checkBox() && alert_.checkBox()->isChecked() ? 1 : 0; }
    // Only 1 ticks the box; any other value clears it.
    void setState(int state) override {
        if (alert_.checkBox()) alert_.checkBox()->setChecked(state == 1);
    }
    void setTitle(const std::string& title) override {
        if (alert_.checkBox()) alert_.checkBox()->setText(QString::fromStdString(title));
    }

private:
    QMessageBox& alert_;
};

VXAlertDefault::VXAlertDefault()
    : alert_(std::make_unique<QMessageBox>()), suppressionButton_(std::make_unique<SuppressionButton>(*alert_)) {
    // Resolved text may hold literal "<b>" from an escaped file name; Qt's automatic format
    // detection could take that for markup.
    alert_->setTextFormat(Qt::PlainText);
}

VXAlertDefault::~VXAlertDefault() = default;

void VXAlertDefault::setMessageText(const std::string& text) { alert_->setText(plainText(text)); }

void VXAlertDefault::setInformativeText(const std::string& text) { alert_->setInformativeText(plainText(text)); }

void VXAlertDefault::addButtonWithTitle(const std::string& title) {
    // The box owns the button. All buttons share one role, so the order of this list alone tells
    // the answers apart.
    buttons_.push_back(alert_->addButton(QString::fromStdString(title), QMessageBox::AcceptRole));
}

void VXAlertDefault::setShowsSuppressionButton(bool shows) {
    // Showing twice must not replace the check box, which would lose its tick and title.
    if (shows == (alert_->checkBox() != nullptr)) return;
    alert_->setCheckBox(shows ? new QCheckBox(QString::fromStdString(
                                                  VXCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel()))
                              : nullptr);
}

VXAlertSuppressionButton* VXAlertDefault::suppressionButton() {
    return alert_->checkBox() ? suppressionButton_.get() : nullptr;
}

long VXAlertDefault::responseOf(const QAbstractButton* clicked) const {
    const auto found = std::find(buttons_.begin(), buttons_.end(), clicked);
    // A click on an unlisted button counts only when none were added: it is the box's own OK. No
    // click gives 0.
    if (found == buttons_.end()) return buttons_.empty() && clicked ? kFirstButtonReturn : 0;
    // The third button has offset 2 and answers 1002.
    return kFirstButtonReturn + (found - buttons_.begin());
}

void VXAlertDefault::beginSheetModalForWindow(QObject* window, Handler completionHandler) {
    sheetWindow_ = qobject_cast<QWidget*>(window);
    if (!sheetWindow_) {
        if (completionHandler) completionHandler(0);
        return;
    }
    CompletionHandler handler;
    if (completionHandler) {
        // The captured `self` keeps the alert, and so the box, alive until the handler is gone;
        // `shared_from_this` needs an alert owned by a shared_ptr.
        handler = [self = shared_from_this(), completionHandler = std::move(completionHandler)](ModalResponse) {
            completionHandler(self->responseOf(self->alert_->clickedButton()));
        };
    }
    vx_beginSheetModalForWindow(alert_.get(), sheetWindow_, std::move(handler));
}

void VXAlertDefault::endSheetModal() { vx_endSheet(alert_.get()); }

namespace VXAlertPackage {

std::shared_ptr<VXAlertProtocol> makeAlert(const VXAlertsManager& manager) {
    // `manager` decides the type only: VXAlert::make() takes its look from the shared manager and
    // registers there.
    if (manager.styles()) return VXAlert::make();
    return std::make_shared<VXAlertDefault>();
}

void registerAlertMaker() {
    // The choice is made at each call, so styles set after registration still count.
    VXAlertFactory::setMaker([] { return makeAlert(VXAlertsManager::shared()); });
}

}  // namespace VXAlertPackage
