#include "sidebar/views/volume_item_action_button.h"

#include <QPainter>

VolumeItemActionButton::VolumeItemActionButton(QWidget* parent) : QAbstractButton(parent) {
    // Tab reaches it after its row; a click leaves the focus on the table.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void VolumeItemActionButton::setImage(const Image& image) {
    image_ = image;
    update();
}

void VolumeItemActionButton::setImageName(const std::string& name, bool tinted, const Color& tint) {
    imageName_ = name;
    Image named = namedImage(name);
    if (!tinted) return setImage(named);
    // The artwork is drawn in the colour whatever its own colours are.
    named.setTemplate(true);
    setImage(imageWithTintColor(named, tint));
}

void VolumeItemActionButton::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF own(size());
    const QSizeF drawn = image_.size().isEmpty() ? own : image_.size().boundedTo(own);
    const QRectF target(QPointF((own.width() - drawn.width()) / 2, (own.height() - drawn.height()) / 2), drawn);
    image_.draw(painter, target);
}
