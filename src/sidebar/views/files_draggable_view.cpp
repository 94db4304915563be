/*
 * Answers the drags over another widget, the zone, by filtering its events, and shows a panel over
 * it while a usable drag is there. An entering drag is tested for folders once, and isEntered_
 * carries the result to the moves that follow; a drop reads the folders again and hands them to
 * the delegate. Visibility, stacking and the zone's cursor all follow from isEntered_ in
 * applyShownState. setDropZone must have been called before any drag is seen.
 */
#include "sidebar/views/files_draggable_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/color_generator.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"
#include "foundation/observable_boolean.h"
#include "localization/ui_accessibility_id.h"
#include "localization/volumes_table_localizable.h"
#include "scan/locations/location_queries.h"
#include "sidebar/files_draggable_view_delegate.h"
#include "sidebar/views/dropped_folders.h"
#include "sidebar/views/ns_not_handling_self_drawing_image_view.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr const char* kIcon = "dnd_big_icon";
constexpr int kTitleStyle = 43;

}  // namespace

FilesDraggableView::FilesDraggableView(QWidget* parent, LocationQueries* queries)
    : QWidget(parent),
      queries_(queries ? *queries : LocationQueries::shared()),
      imageView_(new NSNotHandlingSelfDrawingImageView(this)),
      titleLabel_(new AttributedLabel(this)) {
    imageView_->setImage(namedImage(kIcon));
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(
        *FigmaTextStyle::fromRaw(kTitleStyle), FigmaColor::varLeftsidebarDragAndDropStroke,
        TextStyleApplierGenerator::Alignment::center, TextStyleApplierGenerator::LineBreakMode::byTruncatingTail);
    titleLabel_->setAttributedString(
        bridge->convertString(StyledTextBridge::prepareString(VolumesTableLocalizable::dndLabel())));
    // Never the target of a click: the views below take them all.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

FilesDraggableView::~FilesDraggableView() {
    if (zone_) {
        zone_->removeEventFilter(this);
        // The cursor belongs to the zone, so a view destroyed in the middle of a drag would
        // otherwise leave the copy cursor behind. zone_ is a QPointer and reads as null once the
        // zone itself is gone.
        if (isEntered_) zone_->unsetCursor();
    }
}

void FilesDraggableView::awakeFromNib() {
    setAccessibilityIdentifier(titleLabel_, std::string(UIAccessibilityID::filesDraggableTitleLabel));
    isEntered_ = false;
    applyShownState();
    layOut();
}

void FilesDraggableView::setDropZone(QWidget* zone) {
    if (zone_ == zone) return;
    // The old zone's events must no longer reach this view. With a null zone the work ends after
    // this, and the view keeps its parent.
    if (zone_) zone_->removeEventFilter(this);
    zone_ = zone;
    if (!zone) return;
    // Qt hides a widget when its parent changes, which is why the shown state is applied again at
    // the end.
    if (parentWidget() != zone) setParent(zone);
    setGeometry(zone->rect());
    zone->setAcceptDrops(true);
    zone->installEventFilter(this);
    applyShownState();
}

std::vector<std::string> FilesDraggableView::foldersOf(const QMimeData& data) const {
    // A query that gives no answer counts as no folder, so a path that cannot be checked is left
    // out.
    return droppedFolders(data, [this](const std::string& path) { return queries_.isFolder(path).value_or(false); });
}

bool FilesDraggableView::draggingEntered(const QMimeData& data) {
    // The menu is checked first, as it costs nothing, while the folder test may have to wait. A
    // menu state that is unset or gone counts as not collapsed.
    const auto collapsed = isMenuCollapsed_.lock();
    if (collapsed && collapsed->value()) return false;
    if (foldersOf(data).empty()) return false;
    setIsEntered(true);
    return true;
}

void FilesDraggableView::draggingExited() { setIsEntered(false); }

bool FilesDraggableView::performDragOperation(const QMimeData& data) {
    // Read anew rather than kept from the entry, since a folder may have vanished during the drag.
    const std::vector<std::string> folders = foldersOf(data);
    // The locked pointer keeps the delegate alive for the length of the call.
    const auto delegate = delegate_.lock();
    if (!folders.empty() && delegate) delegate->filesDragged(this, folders);
    setIsEntered(false);
    // The drop is taken even when no folder was left to hand over or no delegate was there.
    return true;
}

void FilesDraggableView::setIsEntered(bool entered) {
    isEntered_ = entered;
    applyShownState();
}

void FilesDraggableView::applyShownState() {
    // Raised at each entry, because children added to the zone later would otherwise lie above the
    // panel.
    if (isEntered_ && zone_) raise();
    setVisible(isEntered_);
    if (!zone_) return;
    if (isEntered_)
        zone_->setCursor(Qt::DragCopyCursor);
    else
        zone_->unsetCursor();
}

void FilesDraggableView::takeAsCopy(QDropEvent& event) {
    // The action is set outright instead of accepting the proposed one, which could be a move.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

bool FilesDraggableView::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an event from the zone and false lets it through. Drag events are
    // answered here in full, while a resize must still reach the zone.
    if (watched != zone_) return false;
    switch (event->type()) {
        case QEvent::Resize:
            // The new size leads to resizeEvent and so to a new layout.
            setGeometry(zone_->rect());
            return false;
        case QEvent::DragEnter: {
            auto& drag = static_cast<QDragEnterEvent&>(*event);
            // A source that does not offer a copy is refused before its data is looked at.
            if ((drag.possibleActions() & Qt::CopyAction) && drag.mimeData() && draggingEntered(*drag.mimeData()))
                takeAsCopy(drag);
            else
                drag.ignore();
            return true;
        }
        case QEvent::DragMove: {
            auto& drag = static_cast<QDragMoveEvent&>(*event);
            // Moves come often, so they reuse the answer of the entry and do not test the folders
            // again.
            if (isEntered_)
                takeAsCopy(drag);
            else
                drag.ignore();
            return true;
        }
        case QEvent::DragLeave:
            draggingExited();
            return true;
        case QEvent::Drop: {
            auto& drop = static_cast<QDropEvent&>(*event);
            // Both branches end with isEntered_ false, so the panel goes away even when the drop
            // carries no data.
            if (drop.mimeData()) performDragOperation(*drop.mimeData());
            else draggingExited();
            takeAsCopy(drop);
            return true;
        }
        default:
            return false;
    }
}

void FilesDraggableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void FilesDraggableView::layOut() {
    // In a view of 400 by 600 the centre is (200, 300), so the icon's corner is at 200 - 38 = 162
    // and 300 - 31 - 37 = 232, and the title is centred at height 355.
    const QPoint centre(width() / 2, height() / 2);
    imageView_->setGeometry(centre.x() - kIconWidth / 2, centre.y() + kIconCentreOffset - kIconHeight / 2, kIconWidth,
                            kIconHeight);
    const QSize natural = titleLabel_->sizeHint();
    // At least 5 points stay free on each side: a view 400 wide allows a title of 390, and a
    // longer one is cut at its tail. Below a width of 10 the title gets 0, not a negative width.
    const int titleWidth = std::max(0, std::min(natural.width(), width() - 2 * kTitleMinLeading));
    titleLabel_->setGeometry(centre.x() - titleWidth / 2, centre.y() + kTitleCentreOffset - natural.height() / 2,
                             titleWidth, natural.height());
}

void FilesDraggableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(background, appropriateAppearance_cgColor(FigmaColor::varLeftsidebarDragAndDropBg.color()));
    // Half a pixel in, so that the 1-point line covers the 31st pixel from each edge exactly.
    const QRectF frame = QRectF(rect()).adjusted(kFrameInset + 0.5, kFrameInset + 0.5, -kFrameInset - 0.5,
                                                 -kFrameInset - 0.5);
    QPen pen(appropriateAppearance_cgColor(FigmaColor::varLeftsidebarDragAndDropStroke.color()), 1);
    // Qt measures dashes in pen widths; with a pen of 1 this gives 11 points of line and 11 of
    // gap.
    pen.setDashPattern({kDash, kDash});
    painter.setPen(pen);
    // Without a brush the rounded rectangle is only outlined, so the background filled above stays
    // as it is.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, kFrameCornerRadius, kFrameCornerRadius);
}
