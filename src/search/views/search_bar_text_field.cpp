/*
 * Passes a line editor's edits, its end of editing and a few plain keys to a delegate. A mapped
 * key goes through event twice, first as a shortcut override to claim, then as a key press to
 * offer to the delegate; what is not handled falls through to QLineEdit.
 */
#include "search/views/search_bar_text_field.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

const char* commandOf(const QKeyEvent& key) {
    // Only the keypad modifier is let through, so Shift+Down or Ctrl+Escape gives null and keeps
    // its usual handling.
    if (key.modifiers() & ~Qt::KeypadModifier) return nullptr;
    if (key.key() == Qt::Key_Escape) return "cancelOperation:";
    if (key.key() == Qt::Key_Tab) return "insertTab:";
    if (key.key() == Qt::Key_Down) return "moveDown:";
    return nullptr;
}

}  // namespace

SearchBarTextField::SearchBarTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (delegate_) delegate_->controlTextDidChange();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (delegate_) delegate_->controlTextDidEndEditing();
    });
}

// QWidget::event uses Tab for focus changes before keyPressEvent runs, so the key must be caught
// here.
bool SearchBarTextField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const char* command = commandOf(*key); command && delegate_) {
            // Claiming the override keeps a window shortcut on Escape from taking the key first.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (delegate_->doCommandBySelector(command)) {
                event->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void SearchBarTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // After a window switch or a popup the field can regain the focus, so editing continues.
    const bool windowOnly = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!windowOnly && delegate_) delegate_->controlTextDidEndEditing();
}
