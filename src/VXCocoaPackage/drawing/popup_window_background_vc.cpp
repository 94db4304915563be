/*
 * Stacks two children of the view's full size, the blurred backdrop below and the painted chrome
 * above, and refits both on every resize.
 */
#include "VXCocoaPackage/drawing/popup_window_background_vc.h"

#include <QPolygon>
#include <QRegion>

#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/outline_path.h"

PopupWindowBackgroundVC::PopupWindowBackgroundVC(QWidget* parent)
    : PopupWindowBackgroundVC(ORXUIConstants::popupHeaderHeight, parent) {}

// Later siblings stack above earlier ones and members initialise in declaration order, so
// adaptiveBlend_ must stay declared before mainView_.
PopupWindowBackgroundVC::PopupWindowBackgroundVC(double headerHeight, QWidget* parent)
    : QWidget(parent),
      headerHeight_(headerHeight),
      adaptiveBlend_(new AdaptiveBlendViewControllerContainer(this)),
      mainView_(new PopupWindowMainView(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    adaptiveBlend_->awakeFromNib();
    mainView_->setHeaderHeight(headerHeight_);
}

void PopupWindowBackgroundVC::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRectF bounds(0, 0, width(), height());
    adaptiveBlend_->setGeometry(rect());
    mainView_->setGeometry(rect());
    // The backdrop is not painted by us: keep it inside the rounded corners with a mask.
    const QPainterPath outline = outlinePath(bounds, ORXUIConstants::popupCornerRadius);
    // The mask is in whole pixels and does not follow the widget's size, hence the rounding to
    // integer points and the rebuild here.
    adaptiveBlend_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
