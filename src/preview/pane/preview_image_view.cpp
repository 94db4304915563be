/*
 * Shows the picture of one item, either an icon taken at once or a thumbnail the loader delivers
 * later. Setting an item records it as the current one, and each answer is handed to the main
 * queue, checked against that item and then stored. Painting uses only the stored picture and
 * angle, so a change to either just asks for a repaint.
 */
#include "preview/pane/preview_image_view.h"

#include <QPainter>

#include <algorithm>

#include "platform/dispatch.h"
#include "preview/preview_loader.h"

PreviewImageView::PreviewImageView(QWidget* parent)
    : QWidget(parent), alive_(std::make_shared<PreviewImageView*>(this)) {}

PreviewImageView::~PreviewImageView() = default;

// Bounds of 100 by 60 give a side of min(80, 48) = 48, with its corner at (26, 6).
QRectF PreviewImageView::imageFrame(QSizeF bounds) {
    const double side = std::min(0.8 * bounds.width(), 0.8 * bounds.height());
    return {bounds.width() / 2 - side / 2, bounds.height() / 2 - side / 2, side, side};
}

void PreviewImageView::setAngle(double degrees) {
    angle_ = degrees;
    update();
}

void PreviewImageView::set(const ItemRef<FileSystemItem>& item, PreviewLoader& loader) {
    // Setting the same item again asks for nothing. For a new item that needs the loader, the
    // earlier picture stays until an answer is accepted.
    if (!item || item_.lock() == item) return;
    item_ = ItemWeakRef<FileSystemItem>(item);
    const auto preview = FileSystemPreviewItem::make(item);
    switch (preview->previewType()) {
        case PreviewType::typeIcon:
        case PreviewType::fileIcon:
            // Both by the name alone: the desktop tells an application by its name too.
            image_ = workspaceIconImage(*preview);
            update();
            return;
        case PreviewType::thumbnail: break;
    }
    std::weak_ptr<PreviewImageView*> alive = alive_;
    loader.loadPreview(preview, [alive](std::optional<QImage> image, std::shared_ptr<const VXPreviewItem> answeredFor) {
        // The view is looked up only once on the main thread, where it is also destroyed, so it
        // cannot vanish between the check and the call.
        platform::DispatchQueue::main().async([alive, image = std::move(image), answeredFor = std::move(answeredFor)] {
            if (const auto view = alive.lock()) (*view)->apply(image, answeredFor);
        });
    });
}

void PreviewImageView::apply(const std::optional<QImage>& image,
                             const std::shared_ptr<const VXPreviewItem>& answeredFor) {
    // An answer without a picture leaves the shown one in place.
    if (!image || image->isNull()) return;
    const auto* node = dynamic_cast<const FileSystemPreviewItem*>(answeredFor.get());
    const ItemRef<FileSystemItem> current = item_.lock();
    if (!node || !current || node->item() != current) return;
    image_ = *image;
    update();
}

void PreviewImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    const QRectF frame = imageFrame();
    // The proportions are kept: a 200 by 100 picture in a square of 48 is drawn 48 by 24.
    QSizeF fitted = QSizeF(image_.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.center());
    // The design turns counter-clockwise for positive angles (y up); Qt's y runs down.
    painter.rotate(-angle_);
    painter.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()), image_);
}
