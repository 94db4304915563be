#pragma once

// The start, stop and rescan button of a location row: a flat button that draws its named
// picture centred at the picture's own size, nothing where the picture is missing. Main thread only.

#include <QAbstractButton>

#include "foundation/image.h"

class VolumeItemActionButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit VolumeItemActionButton(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(const Image& image);
    const std::string& imageName() const { return imageName_; }
    void setImageName(const std::string& name, bool tinted, const Color& tint);

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_;
    std::string imageName_;
};
