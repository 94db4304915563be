#include "collection/panel/collection_drop_view.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "collection/panel/collection_panel_controller.h"
#include "design_tokens/figma_color.h"
#include "foundation/dragged_items.h"
#include "localization/do_collection_controller_localizable.h"
#include "widgets/figma_text_style.h"
#include "widgets/text_style_applier_generator.h"

namespace {

const FigmaTextStyle kTitleStyle = *FigmaTextStyle::fromRaw(44);

// The two kinds the area registers for: file URLs and our own payload.
bool isRegisteredKind(const QMimeData& mime) {
    return mime.hasUrls() || mime.hasFormat(QString::fromLatin1(dragged_items::kMimeType));
}

}  // namespace

CollectionDropView::CollectionDropView(QWidget* parent) : QWidget(parent), titleLabel_(new AttributedLabel(this)) {
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CollectionDropView::loadInitialConfiguration() {
    applyTitle();
    setAcceptDrops(true);
}

void CollectionDropView::applyTitle() {
    using Alignment = TextStyleApplierGenerator::Alignment;
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(kTitleStyle, FigmaColor::varFooterTitleDrop,
                                                                  Alignment::center);
    titleLabel_->setAttributedString(bridge->attributedString(bridge->escapedText(DoCollectionControllerLocalizable::dndAreaTitle())));
}

void CollectionDropView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int lineHeight = 24;
    titleLabel_->setGeometry(8, (height() - lineHeight) / 2, std::max(0, width() - 16), lineHeight);
}

void CollectionDropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0), kCornerRadius, kCornerRadius);
    const FigmaColor fill = isEntered_ ? FigmaColor::varFooterDropBgHover : FigmaColor::varFooterDropBg;
    painter.fillPath(frame, fill.color().qColor());
    QPen pen(FigmaColor::varFooterDropStroke.color().qColor(), 1);
    pen.setDashPattern({6, 6});
    pen.setDashOffset(0);
    painter.strokePath(frame, pen);
}

void CollectionDropView::setEntered(bool entered) {
    isEntered_ = entered;
    update();
    applyTitle();
}

void CollectionDropView::dragEnterEvent(QDragEnterEvent* event) {
    if (!controller_ || !event->mimeData() || !isRegisteredKind(*event->mimeData())) {
        event->ignore();
        return;
    }
    accepted_ = controller_->draggingEntered(*event->mimeData());
    // Taken in either case, so that the hover shows and the exit comes; the moves below decide
    // whether a drop may happen.
    event->setDropAction(accepted_ ? Qt::CopyAction : Qt::IgnoreAction);
    event->accept();
    setEntered(true);
}

void CollectionDropView::dragMoveEvent(QDragMoveEvent* event) {
    if (accepted_) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CollectionDropView::dragLeaveEvent(QDragLeaveEvent*) {
    if (controller_) controller_->draggingExited();
    accepted_ = false;
    setEntered(false);
}

void CollectionDropView::dropEvent(QDropEvent* event) {
    const bool done = controller_ && event->mimeData() && controller_->performDragOperation(*event->mimeData());
    if (done) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    accepted_ = false;
    setEntered(false);
}
