#pragma once

// VXExpandableSearchTextField: the expandable search field's one-line text field, a line editor
// that edits and draws without font smoothing and, while it is not being edited, elides a text too
// long for it at the tail.
//
// - Every attempt to become or resign first responder (the toolkit's names for taking and giving
//   up the keyboard focus), granted or refused, is reported through onResponderChange one
//   main-loop turn later, so the owner restyles once focus has settled. The report holds the field
//   weakly: a field gone by then reports nothing. Focus that Qt moves (a click, Tab) counts too.
// - First responder means the focus widget of its window, which Qt keeps also for a window that
//   is not active.
// - Its delegate hears the user's edits (not texts set in code), the end of editing (focus lost,
//   Return) and the editing commands Escape ("cancelOperation:") and Return ("insertNewline:");
//   a command the delegate answers true for is not handled further.

#include <QString>

#include <functional>
#include <string>

#include "VXCocoaPackage/controls/unsmoothable_field_editor.h"

class VXExpandableSearchTextFieldDelegate {
public:
    virtual ~VXExpandableSearchTextFieldDelegate() = default;
    virtual void controlTextDidChange() = 0;
    virtual void controlTextDidEndEditing() = 0;
    virtual bool doCommandBySelector(const std::string& selector) = 0;
};

class VXExpandableSearchTextField : public NSUnsmoothableFieldEditor {
    Q_OBJECT

public:
    explicit VXExpandableSearchTextField(QWidget* parent = nullptr);

    const std::function<void()>& onResponderChange() const { return onResponderChange_; }
    void setOnResponderChange(std::function<void()> handler) { onResponderChange_ = std::move(handler); }
    // Not owned: the owner of both keeps it alive while it is set.
    VXExpandableSearchTextFieldDelegate* textDelegate() const { return delegate_; }
    void setTextDelegate(VXExpandableSearchTextFieldDelegate* delegate) { delegate_ = delegate; }

    // Makes the field editable, single-line and eliding, with no focus ring.
    virtual void configureCell();
    // Takes the focus when the field can (enabled, not hidden); the answer is whether it has it.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual void scheduleResponderChange();
    bool isFirstResponder() const;
    // The text as shown while not edited: elided at the tail to the room it has.
    QString shownText() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect() const;

    std::function<void()> onResponderChange_;
    VXExpandableSearchTextFieldDelegate* delegate_ = nullptr;
    bool isChangingResponder_ = false;
};
