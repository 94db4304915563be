#pragma once

// SearchBarTextField: the search bar's line editor. No frame, focus ring or context menu; its
// delegate hears the user's edits (not texts set in code), the end of editing and the key
// commands Escape ("cancelOperation:"), Tab ("insertTab:") and Down ("moveDown:"), which it gets
// before the editor or the window's focus chain acts on them.
//
// - Editing ends when the field loses the keyboard focus or on Return; a window that merely
//   stops being active leaves the field editing, as a key window that resigns does.

#include <QLineEdit>

#include <string>

class SearchBarTextFieldDelegate {
public:
    virtual ~SearchBarTextFieldDelegate() = default;
    virtual void controlTextDidChange() = 0;
    virtual void controlTextDidEndEditing() = 0;
    // True: the command was handled and goes no further.
    virtual bool doCommandBySelector(const std::string& selector) = 0;
};

class SearchBarTextField : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBarTextField(QWidget* parent = nullptr);

    // Not owned.
    SearchBarTextFieldDelegate* textDelegate() const { return delegate_; }
    void setTextDelegate(SearchBarTextFieldDelegate* delegate) { delegate_ = delegate; }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    SearchBarTextFieldDelegate* delegate_ = nullptr;
};
