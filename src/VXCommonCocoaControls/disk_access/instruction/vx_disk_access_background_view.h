#pragma once

// The disk access tab's background: its picture stretched over the whole view, over whatever
// the view draws beneath; only that without a picture. Setting the picture redraws.

#include <QWidget>

#include "foundation/image.h"

class VXDiskAccessBackgroundView : public QWidget {
public:
    explicit VXDiskAccessBackgroundView(QWidget* parent = nullptr);

    const Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(Image image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image backgroundImage_;
};
