#pragma once

// ExtraToolsPanelViewController: the main window's strip with two image buttons, help desk and
// contact us, each with a hint balloon ("Help Desk", "Premium Support"), a pointing hand and an
// identifier of its own. Built in code as its layout file would make it.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "widgets/buttons/custom_button_with_hint.h"

class ExtraToolsPanelViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtonSide = 32;
    static constexpr int kSpacing = 8;

    explicit ExtraToolsPanelViewController(QWidget* parent = nullptr);

    CustomButtonWithHint* showHelpDeskButton() const { return showHelpDeskButton_; }
    CustomButtonWithHint* contactUsButton() const { return contactUsButton_; }
    void setActions(std::function<void()> contactUs, std::function<void()> helpDesk);

private:
    void viewDidLoad();

    QPointer<CustomButtonWithHint> showHelpDeskButton_;
    QPointer<CustomButtonWithHint> contactUsButton_;
};
