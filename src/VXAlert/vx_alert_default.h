#pragma once

// The alert in the system look: a QMessageBox shown through the sheet layer, its texts plain
// (the tags of the tagged alert texts resolved), a QCheckBox as the check box. The alternate
// handler is never called and no response is alternated. Main thread only.

#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "foundation/vx_alert_protocol.h"

class VXAlertsManager;

class VXAlertDefault final : public VXAlertProtocol, public std::enable_shared_from_this<VXAlertDefault> {
public:
    VXAlertDefault();
    ~VXAlertDefault() override;

    QMessageBox& alert() const { return *alert_; }
    // The plain texts shown.
    std::string messageText() const override { return alert_->text().toStdString(); }
    std::string informativeText() const override { return alert_->informativeText().toStdString(); }

    void setMessageText(const std::string& text) override;
    void setInformativeText(const std::string& text) override;
    void addButtonWithTitle(const std::string& title) override;
    bool showsSuppressionButton() const override { return alert_->checkBox() != nullptr; }
    void setShowsSuppressionButton(bool shows) override;
    VXAlertSuppressionButton* suppressionButton() override;
    // Button i answers 1000 + i (the box's own OK, when none was added, 1000). The form with an
    // alternate handler is the protocol's: that handler is never called.
    using VXAlertProtocol::beginSheetModalForWindow;
    void beginSheetModalForWindow(QObject* window, Handler completionHandler) override;
    void endSheetModal() override;
    bool isResponseAlternated(long) const override { return false; }

private:
    class SuppressionButton;
    long responseOf(const QAbstractButton* clicked) const;

    std::unique_ptr<QMessageBox> alert_;
    std::vector<QAbstractButton*> buttons_;
    std::unique_ptr<SuppressionButton> suppressionButton_;
    QPointer<QWidget> sheetWindow_;
};

namespace VXAlertPackage {

// A VXAlert when the manager has styles, else a VXAlertDefault.
std::shared_ptr<VXAlertProtocol> makeAlert(const VXAlertsManager& manager);
// Makes VXAlertFactory::make() choose with the shared manager.
void registerAlertMaker();

}  // namespace VXAlertPackage
