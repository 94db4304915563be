/*
 * Shows a preview item in place through a child content view and tells a delegate about double
 * clicks. setPreviewItem remembers the item weakly before it decides whether to load it, and a
 * change of parent sends the remembered item through the same checks again. The double click only
 * sets a flag; the release after it does the telling.
 */
#include "preview/simple_quick_look_preview_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "preview/preview_content_view.h"
#include "preview/preview_item.h"

namespace {

// The last mouse-up acted on, shared by every inline view: the same release reaching a second
// view (a view inside another) is not reported twice.
struct MouseUp {
    quint64 timestamp = 0;
    QPointF globalPosition;
    bool operator==(const MouseUp&) const = default;
};
MouseUp lastMouseUp;

}  // namespace

SimpleQuickLookPreviewView::SimpleQuickLookPreviewView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content_ = new PreviewContentView(this);
    layout->addWidget(content_);
}

SimpleQuickLookPreviewView::~SimpleQuickLookPreviewView() = default;

// A view belongs to a window once it has a place in one's widget tree.
bool SimpleQuickLookPreviewView::isInWindow() const { return parentWidget() != nullptr; }

void SimpleQuickLookPreviewView::setPreviewItem(const std::shared_ptr<const PreviewItem>& item) {
    cachedPreviewItem_ = item;
    if (!isInWindow() || width() <= kMinimumSide || height() <= kMinimumSide) return;
    // The same item is not loaded twice, but a null item goes on and clears the content even when
    // nothing is shown.
    if (item == shown_ && item) return;
    shown_ = item;
    if (!item) {
        content_->clear();
        return;
    }
    const auto title = item->previewItemTitle();
    content_->showFile(item->previewItemURL(), QString::fromStdString(title.value_or(std::string())));
}

void SimpleQuickLookPreviewView::viewDidMoveToWindow() {
    // Also runs when the view loses its parent; setPreviewItem then stops at its window check.
    if (auto item = cachedPreviewItem_.lock()) setPreviewItem(item);
}

bool SimpleQuickLookPreviewView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) viewDidMoveToWindow();
    return handled;
}

void SimpleQuickLookPreviewView::mouseDoubleClickEvent(QMouseEvent* event) {
    doubleClicked_ = true;
    QWidget::mouseDoubleClickEvent(event);
}

void SimpleQuickLookPreviewView::mouseReleaseEvent(QMouseEvent* event) {
    const MouseUp up{event->timestamp(), event->globalPosition()};
    if (up == lastMouseUp) {
        // Without this the flag would survive, and the next plain release would count as a double
        // click.
        doubleClicked_ = false;
        return;
    }
    if (std::exchange(doubleClicked_, false)) {
        lastMouseUp = up;
        if (auto d = delegate_.lock()) d->showQuicklookInNewWindow();
    }
    QWidget::mouseReleaseEvent(event);
}
