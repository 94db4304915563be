#pragma once

// The consent window's small views: the self-drawn check box, labels whose size hints are whole
// (or, centred, even) points, the link label, the body's text container and a border that lets
// every click through. Main thread only.

#include <QSizeF>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/text_views/ns_unsmoothable_text_view.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"

// Each dimension rounded up to a whole point; the width to an even one when asked. A negative
// dimension (no intrinsic size) stays as it is.
QSizeF privacyPolicyRoundedSize(QSizeF size, bool evenWidth);

// Each click toggles it; on draws the filled box with a check mark, off and mixed the empty box.
class PrivacyPolicyCheckbox : public KitButton {
    Q_OBJECT
public:
    explicit PrivacyPolicyCheckbox(QWidget* parent = nullptr);

    VXCommonCocoaControlsFigmaAppearance vxAppearance() const { return vxAppearance_; }
    void setVxAppearance(VXCommonCocoaControlsFigmaAppearance appearance);
    void setState(int state) override;
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VXCommonCocoaControlsFigmaAppearance vxAppearance_ = VXCommonCocoaControlsFigmaAppearance::cv;
};

class PrivacyPolicyLabel : public AttributedLabel {
    Q_OBJECT
public:
    explicit PrivacyPolicyLabel(QWidget* parent = nullptr) : AttributedLabel(parent) {}
    // The text's own size before rounding.
    virtual QSizeF baseIntrinsicSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    virtual bool roundsWidthToEven() const { return false; }
};

class PrivacyPolicyCenteredLabel : public PrivacyPolicyLabel {
    Q_OBJECT
public:
    using PrivacyPolicyLabel::PrivacyPolicyLabel;

protected:
    bool roundsWidthToEven() const override { return true; }
};

// Acts on a release inside itself (a press alone does nothing): emits clicked(). Pointing hand.
class PrivacyPolicyLinkLabel : public PrivacyPolicyLabel {
    Q_OBJECT
public:
    explicit PrivacyPolicyLinkLabel(QWidget* parent = nullptr);
    // What accessibility's press does; always sent.
    bool accessibilityPerformPress();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Not resizable by itself: the container alone decides its size.
class PrivacyPolicyBodyTextView : public NSUnsmoothableTextView {
    Q_OBJECT
public:
    using NSUnsmoothableTextView::NSUnsmoothableTextView;
    bool isHorizontallyResizable() const { return false; }
    bool isVerticallyResizable() const { return false; }
    void setHorizontallyResizable(bool) {}
    void setVerticallyResizable(bool) {}
};

// The body's container: hosts a PrivacyPolicyBodyTextView; even-width size hint.
class PrivacyPolicyBodyTextContainer : public VXTextViewContainer {
    Q_OBJECT
public:
    explicit PrivacyPolicyBodyTextContainer(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// The thin frame over the content: every click reaches the views below.
class PrivacyPolicyBorderView : public ColoredView {
    Q_OBJECT
public:
    explicit PrivacyPolicyBorderView(QWidget* parent = nullptr);
};

// A bottom bar: its colour at its own opacity, rounded at the two lower corners only (those of
// the window it closes).
class VXPrivacyPolicyBottomBarView : public ColoredView {
public:
    using ColoredView::ColoredView;
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    double lowerCornerRadius() const { return lowerCornerRadius_; }
    void setLowerCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_ = 1;
    double lowerCornerRadius_ = 0;
};
