/*
 * Keeps the source text apart from the styled copy given to the hosted view, and fits that view to
 * the container. Setters that affect the text restyle it through applyText and then drop the
 * measurements through invalidateTextSize. That queues a layout pass, which records the current
 * width for wrapping text; the size hints measure against that width. Events of the hosted view
 * come in through an event filter for font changes and tool tips, and through a signal for link
 * clicks.
 */
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>


#include "foundation/text/attributed_document.h"
#include "foundation/workspace_helpers.h"

namespace {

// The system blue of the light and the dark look.
constexpr Color kSystemBlue(Color::Components{0, 122 / 255.0, 1, 1}, Color::Components{10 / 255.0, 132 / 255.0, 1, 1});

// The first character decides for the whole text; an empty text counts as not wrapping.
bool wraps(const AttributedString& text) {
    if (text.length() == 0) return false;
    const std::optional<ParagraphStyle> style = text.attributesAt(0).paragraphStyle;
    return style && (style->lineBreakMode == ParagraphStyle::LineBreakMode::byWordWrapping ||
                     style->lineBreakMode == ParagraphStyle::LineBreakMode::byCharWrapping);
}

}  // namespace

TextAttributes VXTextViewContainer::defaultLinkTextAttributes() {
    return TextAttributes{.foregroundColor = kSystemBlue, .cursor = Qt::PointingHandCursor, .underlineStyle = 1};
}

VXTextViewContainer::VXTextViewContainer(QWidget* parent) : VXTextViewContainer(parent, nullptr) {}

VXTextViewContainer::VXTextViewContainer(QWidget* parent, VXTextView* textView)
    : QWidget(parent),
      sizeCalculator_(std::make_unique<VXTextViewContainerSizeCalculator>()),
      textView_(textView ? textView : new VXTextView),
      linkTextAttributes_(defaultLinkTextAttributes()) {
    textView_->setParent(this);
    textView_->setSelectable(true);
    // Leaves the view's background unfilled so that the colour painted by the container shows
    // behind the text.
    textView_->setAutoFillBackground(false);
    textView_->setContextMenuPolicy(Qt::PreventContextMenu);
    textView_->setGeometry(rect());
    textView_->installEventFilter(this);
    connect(textView_, &VXTextView::linkActivated, this, [this](const QUrl& link) {
        if (!clickedOnLink(link)) VXWorkspace::openURL(link);
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The base destructor deletes the children after this class's members are gone, so a late event or
// link signal would otherwise reach destroyed state.
VXTextViewContainer::~VXTextViewContainer() {
    // The text view goes with the container's children; it reports to nobody meanwhile.
    textView_->removeEventFilter(this);
    disconnect(textView_, nullptr, this, nullptr);
}

void VXTextViewContainer::setBgColor(std::optional<Color> color) {
    bgColor_ = std::move(color);
    update();
}

void VXTextViewContainer::disableTextSelection() { isTextSelectionEnabled_ = false; }

void VXTextViewContainer::setLineSpacing(std::optional<double> spacing) {
    lineSpacing_ = spacing;
    applyText();
    invalidateTextSize();
}

void VXTextViewContainer::setText(AttributedString text) {
    text_ = std::move(text);
    usePreferredMaxLayoutWidth_ = wraps(text_);
    setAccessibleName(text_.text());
    applyText();
    invalidateTextSize();
}

void VXTextViewContainer::setLinkTextAttributes(TextAttributes attributes) {
    linkTextAttributes_ = std::move(attributes);
    applyText();
    invalidateTextSize();
}

// Starts from `text_` on each call, so nothing piles up: a spacing of 3 followed by 5 gives 5, and
// clearing it brings back the text's own paragraph styles. Link attributes go on last and
// therefore win over the run's own attributes and over the spacing.
void VXTextViewContainer::applyText() {
    AttributedString shown = text_;
    if (lineSpacing_ && shown.length() > 0) {
        // Walks the runs of the source, not of `shown`, which is being changed inside the loop.
        for (const AttributedString::Run& run : text_.runs()) {
            ParagraphStyle style = run.attributes.paragraphStyle.value_or(ParagraphStyle::defaultParagraphStyle());
            style.lineSpacing = *lineSpacing_;
            shown.addAttributes(TextAttributes{.paragraphStyle = style}, run.start, run.length);
        }
    }
    if (!linkTextAttributes_.empty()) {
        for (const AttributedString::Run& run : text_.runs()) {
            if (run.attributes.link) shown.addAttributes(linkTextAttributes_, run.start, run.length);
        }
    }
    textView_->setAttributedString(std::move(shown));
}

void VXTextViewContainer::invalidateTextSize() {
    preferredMaxLayoutWidth_.reset();
    measured_.reset();
    updateGeometry();
    // The queued pass is needed even if the layouts keep the size: no resize event would come
    // then, and the measuring width would stay empty.
    setNeedsLayout();
}

QSizeF VXTextViewContainer::textSize(double width) const {
    return sizeCalculator_->sizeOfTextInTextView(*textView_, width);
}

QSize VXTextViewContainer::measuredSize(double width) const {
    // Holds one measurement only, so asking for 388, then 300, then 388 again measures three
    // times.
    if (!measured_ || measured_->first != width) {
        const QSizeF size = textSize(width);
        measured_ = {width, QSize(static_cast<int>(size.width()), static_cast<int>(size.height()))};
    }
    return measured_->second;
}

// Until a layout pass has recorded a width, this is the size at unlimited width; a wrapping text
// laid out at 388 afterwards reports its size at 388.
QSize VXTextViewContainer::sizeHint() const {
    return measuredSize(preferredMaxLayoutWidth_.value_or(VXTextViewContainerSizeCalculator::kUnlimitedWidth));
}

// A wrapping text can be as narrow as the layout makes it; another one is as wide as its lines.
QSize VXTextViewContainer::minimumSizeHint() const {
    return usePreferredMaxLayoutWidth_ ? QSize(0, 0) : sizeHint();
}

int VXTextViewContainer::heightForWidth(int width) const {
    if (!usePreferredMaxLayoutWidth_) return sizeHint().height();
    return measuredSize(width).height();
}

std::vector<TextRange> VXTextViewContainer::selectionForProposedRanges(const std::vector<TextRange>& proposed) const {
    if (isTextSelectionEnabled_) return proposed;
    return {TextRange{0, 0}};
}

bool VXTextViewContainer::clickedOnLink(const QUrl& link) {
    // The locked pointer keeps the delegate alive for the length of the call.
    const std::shared_ptr<VXTextViewContainerDelegate> delegate = delegate_.lock();
    return delegate && delegate->onVXTextViewContainer(this, link);
}

void VXTextViewContainer::layoutContents() {
    // Cleared first, so a request made later in the pass queues a new one. A pass run by a resize
    // also settles a request still in the queue.
    layoutPending_ = false;
    bool widthChanged = false;
    if (usePreferredMaxLayoutWidth_) {
        const double width = this->width();
        // An empty optional differs from every number, so the first pass after an invalidation
        // counts as a new width even at an unchanged 388. The pass after that finds 388 equal and
        // leaves the geometry alone, which ends the cycle.
        if (preferredMaxLayoutWidth_ != width) {
            preferredMaxLayoutWidth_ = width;
            widthChanged = true;
        }
    }
    textView_->setGeometry(rect());
    textView_->update();
    if (widthChanged) updateGeometry();
}

void VXTextViewContainer::setNeedsLayout() {
    if (layoutPending_) return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, &VXTextViewContainer::layoutIfNeeded, Qt::QueuedConnection);
}

void VXTextViewContainer::layoutIfNeeded() {
    if (layoutPending_) layoutContents();
}

bool VXTextViewContainer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != textView_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FontChange) {
        invalidateTextSize();
    } else if (event->type() == QEvent::ToolTip) {
        // A link's address, over the link only.
        auto* help = static_cast<QHelpEvent*>(event);
        const QPointF point = help->pos();
        if (displaysLinkToolTips_ && textView_->isLinkAtPoint(point)) {
            const QSizeF inset = textView_->textContainerInset();
            // The event's position is relative to the view, while the document starts after the
            // inset: with an inset of (5, 2), the point (30, 12) becomes (25, 10).
            const QPointF inDocument = point - QPointF(inset.width(), inset.height());
            if (const std::optional<qsizetype> index = documentCharacterAt(textView_->document(), inDocument)) {
                QToolTip::showText(help->globalPos(), documentFormatAt(textView_->document(), *index).anchorHref(),
                                   textView_);
                return true;
            }
        }
        QToolTip::hideText();
        // Returning true keeps the view from handling the event itself; leaving it ignored lets a
        // parent widget offer its own tool tip.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VXTextViewContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs at once instead of being queued, so the text view never lags behind the container's new
    // size.
    layoutContents();
}

void VXTextViewContainer::paintEvent(QPaintEvent* event) {
    if (!bgColor_) return;
    QPainter painter(this);
    painter.fillRect(event->rect(), bgColor_->qColor());
}
