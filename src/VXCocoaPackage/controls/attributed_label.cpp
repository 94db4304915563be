#include "VXCocoaPackage/controls/attributed_label.h"

#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/painted/shadow_blur.h"
#include "foundation/text/attributed_text_layout.h"

AttributedLabel::AttributedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AttributedLabel::setAttributedString(AttributedString text) {
    text_ = std::move(text);
    updateGeometry();
    update();
}

QSize AttributedLabel::sizeHint() const {
    const QSizeF size = AttributedTextLayout(text_, AttributedTextLayout::unbounded, font(), layoutDirection()).size();
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

QSize AttributedLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

int AttributedLabel::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(AttributedTextLayout(text_, width, font(), layoutDirection()).size().height()));
}

QString AttributedLabel::shownText() const {
    return AttributedTextLayout(text_, width(), font(), layoutDirection()).shownText();
}

void AttributedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const AttributedTextLayout layout(text_, width(), font(), layoutDirection());
    const QRectF area(QPointF(0, 0), QSizeF(size()));
    QPainterPath everywhere;
    everywhere.addRect(area);
    for (const auto& [shadow, shape] : layout.shadowShapes(QPointF(0, 0))) {
        paintShadow(painter, shape, everywhere, area, shadow.color.qColor(), shadow.blurRadius,
                    QPointF(shadow.offset.x(), -shadow.offset.y()));
    }
    layout.draw(painter, QPointF(0, 0));
}
