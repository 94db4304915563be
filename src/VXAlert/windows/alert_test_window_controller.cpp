/*
 * Builds a form whose boxes and fields describe an alert, and turns that form into an alert sheet
 * when the button is clicked. The constructor lays out the controls and connects the button to
 * showAlert(), which reads the form afresh, fills a new AlertWindowCore and begins its window as a
 * sheet. The core is kept in alerWindowCore_, and the answer handler goes through that member to
 * find the sheet it must end.
 */
#include "VXAlert/windows/alert_test_window_controller.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "VXCocoaPackage/sheets/window_sheets.h"

namespace {

// The boxes and fields are QPointers, which turn null once their widget is deleted, so a missing
// box reads as unticked and a missing field as empty text.
bool ticked(const QCheckBox* box) { return box && box->isChecked(); }

std::string text(const QLineEdit* field) { return field ? field->text().toStdString() : std::string(); }

}  // namespace

AlertTestWindowController::AlertTestWindowController() {
    window_ = new QWidget(nullptr, Qt::Window);
    window_->setWindowTitle("Alert Test");
    window_->setMinimumSize(640, 420);

    titleTextField = new QLineEdit;
    messageTextField = new QLineEdit;
    showFirstBtnCheckbox = new QCheckBox("First button");
    showSecondBtnCheckbox = new QCheckBox("Second button");
    showThirdBtnCheckbox = new QCheckBox("Third button");
    showLinkBtnCheckbox = new QCheckBox("Link button");
    showCheckboxBtnCheckbox = new QCheckBox("Check box");
    firstButtonTitleTextField = new QLineEdit;
    secondButtonTitleTextField = new QLineEdit;
    thirdButtonTitleTextField = new QLineEdit;
    linkTitleTextField = new QLineEdit;
    checkboxTitleTextField = new QLineEdit;
    shouldUseAdditionalSpaceCheckbox = new QCheckBox("Third button at the left end of the row");
    showButton = new QPushButton("Show Alert");
    showButton->setDefault(true);

    auto* texts = new QFormLayout;
    texts->addRow("Title:", titleTextField);
    texts->addRow("Message:", messageTextField);

    auto* parts = new QGridLayout;
    const std::pair<QCheckBox*, QLineEdit*> rows[] = {
        {showFirstBtnCheckbox, firstButtonTitleTextField}, {showSecondBtnCheckbox, secondButtonTitleTextField},
        {showThirdBtnCheckbox, thirdButtonTitleTextField}, {showLinkBtnCheckbox, linkTitleTextField},
        {showCheckboxBtnCheckbox, checkboxTitleTextField}};
    int row = 0;
    for (const auto& [box, field] : rows) {
        field->setPlaceholderText("Title");
        parts->addWidget(box, row, 0);
        parts->addWidget(field, row, 1);
        ++row;
    }
    parts->addWidget(shouldUseAdditionalSpaceCheckbox, row, 0, 1, 2);
    parts->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(showButton);

    // The controls were created without a parent. Adding the inner layouts to this one, which is
    // set on window_, makes window_ their parent and so the one that deletes them.
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    layout->addLayout(texts);
    layout->addLayout(parts);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(showButton, &QPushButton::clicked, this, &AlertTestWindowController::showAlert);
}

AlertTestWindowController::~AlertTestWindowController() {
    // The alert's window may still be a sheet over this one.
    alerWindowCore_.reset();
}

void AlertTestWindowController::showAlert() {
    auto core = std::make_unique<AlertWindowCore>();

    // Titles are packed without gaps: with the first and third boxes ticked the list holds two
    // entries, the third button's text at index 1.
    std::vector<std::string> titles;
    const std::pair<QCheckBox*, QLineEdit*> buttons[] = {{showFirstBtnCheckbox, firstButtonTitleTextField},
                                                         {showSecondBtnCheckbox, secondButtonTitleTextField},
                                                         {showThirdBtnCheckbox, thirdButtonTitleTextField}};
    for (const auto& [box, field] : buttons)
        if (ticked(box)) titles.push_back(text(field));
    if (ticked(showLinkBtnCheckbox)) {
        core->setLinkButtonTitle(text(linkTitleTextField));
        core->setLinkButtonAction([] {});
    }
    if (ticked(showCheckboxBtnCheckbox)) core->setShowsSuppressionButton(true);
    const long layout = ticked(shouldUseAdditionalSpaceCheckbox) ? 2 : 1;

    const QPointer<AlertTestWindowController> weak(this);
    core->userDidCompleteActionWithCompletionHandler([weak](long) {
        // An answer can come after the controller is deleted, when weak is null, or while the core
        // is being destroyed, when unique_ptr::reset() has already emptied the member.
        if (!weak || !weak->alerWindowCore_) return;
        if (QWidget* sheet = weak->alerWindowCore_->window()) vx_endSheet(sheet);
    });
    core->applyContentWithMessageText(text(titleTextField), text(messageTextField), std::nullopt, titles, nullptr, layout,
                                      std::nullopt);
    if (window_) vx_beginSheet(window_, core->window(), [] {});
    // Assigning deletes the core of the alert shown before. The window just begun as a sheet stays
    // the same object, since the move only hands over ownership.
    alerWindowCore_ = std::move(core);
}
