/*
 * Turns keyboard focus changes and editing keys into calls on a responder-change handler and a
 * delegate, and draws text that is too long with an ellipsis while the field is idle. Focus
 * changes arrive either through the two responder methods or from Qt as focus events. Both paths
 * end in scheduleResponderChange(), and a shared flag stops one change from being reported twice.
 * Painting and shownText() share the same text rectangle, so what is measured is what is drawn.
 */
#include "VXCocoaPackage/search_segments/expandable_search_text_field.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit's own margins around its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

VXExpandableSearchTextField::VXExpandableSearchTextField(QWidget* parent) : NSUnsmoothableFieldEditor(parent) {
    configureCell();
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (delegate_) delegate_->controlTextDidChange();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (delegate_) delegate_->controlTextDidEndEditing();
    });
}

void VXExpandableSearchTextField::configureCell() {
    setReadOnly(false);
    setEchoMode(QLineEdit::Normal);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::StrongFocus);
}

// Asks the window instead of hasFocus(), which is false while the window is inactive even though
// this field would get the keys back.
bool VXExpandableSearchTextField::isFirstResponder() const {
    const QWidget* top = window();
    return top && top->focusWidget() == this;
}

bool VXExpandableSearchTextField::becomeFirstResponder() {
    // setFocus() can run focusInEvent() before it returns. The flag mutes the report there, so the
    // call below is the single one, and it is also sent when focus was refused or already held.
    isChangingResponder_ = true;
    if (isEnabled() && !isHidden() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
    isChangingResponder_ = false;
    const bool granted = isFirstResponder();
    scheduleResponderChange();
    return granted;
}

bool VXExpandableSearchTextField::resignFirstResponder() {
    // Read before clearFocus(), which would make the answer false and lose the end-of-editing call
    // below. focusOutEvent() returns early under the flag, so the delegate is told once, from
    // here.
    const bool wasEditing = isFirstResponder();
    isChangingResponder_ = true;
    if (wasEditing) clearFocus();
    isChangingResponder_ = false;
    scheduleResponderChange();
    if (wasEditing && delegate_) delegate_->controlTextDidEndEditing();
    return true;
}

void VXExpandableSearchTextField::scheduleResponderChange() {
    // The handler is looked up when the queued call runs, so one installed in the meantime is the
    // one called.
    QPointer<VXExpandableSearchTextField> field(this);
    QMetaObject::invokeMethod(
        qApp,
        [field] {
            if (field && field->onResponderChange_) field->onResponderChange_();
        },
        Qt::QueuedConnection);
}

void VXExpandableSearchTextField::focusInEvent(QFocusEvent* event) {
    NSUnsmoothableFieldEditor::focusInEvent(event);
    if (!isChangingResponder_) scheduleResponderChange();
}

void VXExpandableSearchTextField::focusOutEvent(QFocusEvent* event) {
    NSUnsmoothableFieldEditor::focusOutEvent(event);
    if (isChangingResponder_) return;
    scheduleResponderChange();
    if (delegate_) delegate_->controlTextDidEndEditing();
}

// An unanswered Return goes on to the base editor, whose returnPressed signal then reports the end
// of editing. A Return the delegate answers true for never gets that far.
void VXExpandableSearchTextField::keyPressEvent(QKeyEvent* event) {
    const char* command = nullptr;
    if (event->key() == Qt::Key_Escape) command = "cancelOperation:";
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) command = "insertNewline:";
    if (command && delegate_ && delegate_->doCommandBySelector(command)) {
        event->accept();
        return;
    }
    NSUnsmoothableFieldEditor::keyPressEvent(event);
}

QRectF VXExpandableSearchTextField::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return QRectF(contents.marginsRemoved(textMargins()))
        .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

// elidedText() returns a text that fits unchanged, and paintEvent() relies on that equality to
// tell whether anything was cut.
QString VXExpandableSearchTextField::shownText() const {
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textRect().width());
}

void VXExpandableSearchTextField::paintEvent(QPaintEvent* event) {
    // Being edited, or fitting, the editor draws its text itself (cursor, selection, scrolling).
    if (hasFocus() || text().isEmpty() || shownText() == text()) {
        NSUnsmoothableFieldEditor::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    // visualAlignment() swaps left and right in a right-to-left layout, as drawText() does not
    // know the widget's direction.
    painter.drawText(textRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), shownText());
}
