#include "diagram/content/diagram_background_view.h"

#include <QPainter>

DiagramBackgroundView::DiagramBackgroundView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DiagramBackgroundView::setImage(Image image) {
    image_ = std::move(image);
    rendered_ = QImage();
    update();
}

void DiagramBackgroundView::paintEvent(QPaintEvent*) {
    if (image_.isNull() || width() <= 0 || height() <= 0) return;
    // Drawn at its own proportions, then stretched to fill the bounds: a picture that only fit
    // would leave bands of the window at two sides.
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    const QSize natural = image_.size().isEmpty()
                              ? pixels
                              : image_.size().toSize().scaled(pixels, Qt::KeepAspectRatioByExpanding);
    // Kept while the size holds: the overview's fades repaint it at every frame.
    if (rendered_.size() != natural) rendered_ = image_.render(natural);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), rendered_);
}
