#pragma once

// The picture of one selected item, drawn turned by `angle` degrees about its centre inside a
// square of side min(0.8 w, 0.8 h) centred in the view; the pane stacks two of them.
//
// - The item is held weakly. The loader's answers reach the view on the main thread and are
//   shown only when they are for the item shown now (the same node, by its weak handle), so a
//   late thumbnail of an earlier item never replaces a newer one; an answer after the view is
//   gone is dropped.
// - An application shows its own icon, a cloud file the icon of its type, at once and without
//   the loader. Main thread only.

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

#include "preview/preview_item.h"
#include "scan/tree/file_system_item.h"

class PreviewLoader;

class PreviewImageView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewImageView(QWidget* parent = nullptr);
    ~PreviewImageView() override;

    // The item shown, while it lives.
    ItemRef<FileSystemItem> item() const { return item_.lock(); }
    void set(const ItemRef<FileSystemItem>& item, PreviewLoader& loader);

    double angle() const { return angle_; }
    void setAngle(double degrees);

    // What the view shows now (null before the first picture).
    const QImage& image() const { return image_; }
    // The image's square in the view, before turning.
    QRectF imageFrame() const { return imageFrame(QSizeF(size())); }
    static QRectF imageFrame(QSizeF bounds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(const std::optional<QImage>& image, const std::shared_ptr<const VXPreviewItem>& answeredFor);

    ItemWeakRef<FileSystemItem> item_;
    QImage image_;
    double angle_ = 0;
    // Answers from other threads hold this weakly; the view's end empties it.
    std::shared_ptr<PreviewImageView*> alive_;
};
