#pragma once

// SearchBarClearButton: the search bar's borderless clear button, its image brighter under the
// pointer and while pressed.

#include <QAbstractButton>

#include "foundation/image.h"

class SearchBarClearButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SearchBarClearButton(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(Image image);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Image image_;
};
