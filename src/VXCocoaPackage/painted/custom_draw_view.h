#pragma once

// VXCustomDrawView: a ColoredView whose painting a closure can take over. The closure gets the
// view's bounds and draws into the current context (graphics_context.h), painter flipped y-up;
// while it is set nothing else is painted. Setting it does not repaint.

#include <QRectF>

#include <functional>

#include "VXCocoaPackage/painted/colored_view.h"

class VXCustomDrawView : public ColoredView {
    Q_OBJECT

public:
    using DrawBody = std::function<void(const QRectF& bounds)>;

    explicit VXCustomDrawView(QWidget* parent = nullptr);

    const DrawBody& customDrawBody() const { return customDrawBody_; }
    void setCustomDrawBody(DrawBody body) { customDrawBody_ = std::move(body); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawBody customDrawBody_;
};
