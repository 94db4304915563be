#pragma once

// A developer's window for trying the custom alert window with any mix of buttons, link, check
// box and button-row arrangement: fill in the texts, tick what the alert should have, press
// "Show Alert", and the alert comes up as a sheet on this window.
//
// - Nothing in the application opens it.
// - Any answer ends the alert's sheet; the answer itself is not shown. An answer that arrives
//   after this window is gone does nothing.
// - The field for the check box's title is offered but not read: the box keeps the look's title.
// - Main thread only.

#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "VXAlert/windows/alert_window_core.h"
#include "foundation/owned_view.h"

class AlertTestWindowController : public QObject {
    Q_OBJECT

public:
    AlertTestWindowController();
    ~AlertTestWindowController() override;

    QWidget* window() const { return window_; }

    QPointer<QCheckBox> showFirstBtnCheckbox, showSecondBtnCheckbox, showThirdBtnCheckbox;
    // Puts the third button at the left end of the row.
    QPointer<QCheckBox> shouldUseAdditionalSpaceCheckbox;
    QPointer<QCheckBox> showLinkBtnCheckbox;
    QPointer<QLineEdit> linkTitleTextField;
    QPointer<QLineEdit> titleTextField;
    QPointer<QLineEdit> messageTextField;
    QPointer<QLineEdit> firstButtonTitleTextField, secondButtonTitleTextField, thirdButtonTitleTextField;
    QPointer<QCheckBox> showCheckboxBtnCheckbox;
    QPointer<QLineEdit> checkboxTitleTextField;
    QPointer<QPushButton> showButton;

    // The core of the alert last shown; none before the first.
    AlertWindowCore* alerWindowCore() const { return alerWindowCore_.get(); }

    void showAlert();

private:
    OwnedView<QWidget> window_;
    std::unique_ptr<AlertWindowCore> alerWindowCore_;
};
