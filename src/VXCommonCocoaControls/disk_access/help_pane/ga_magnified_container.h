#pragma once

// The call-outs of the help pane: a round magnifying glass showing one step enlarged, with a
// gradient ring over its edge and a badge at its top (the step's number, or a check mark).
//
// - GAMagnifiedContainer lays its view out from the constants of its configuration: the glass is
//   `contentWidth` square, `contentTopSpace` from the top and `contentRightSpace` from the right;
//   the badge (35, or 80 for the check mark) `topViewTopSpace` from the top and
//   `topViewRightSpace` from the right, above the glass.
// - Every layout pass makes the glass round (corner radius half its height) and replaces its
//   ring, so exactly one ring follows the glass's size.
// - The steps: GAFirstStep the "Permissions" tab, GASecondStep the lock and its text, GAThirdStep the
//   application's row (icon and name, the name cut at its end). Their content is set once when
//   the view loads; the first step rebuilds its half-height background on each layout pass.
// - A container owns the step of its configuration. Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_view_controller.h"
#include "foundation/color.h"
#include "foundation/owned_view.h"

class GAMagnifiedContainerTopContentType {
public:
    static GAMagnifiedContainerTopContentType label(int number) { return {false, number}; }
    static GAMagnifiedContainerTopContentType image() { return {true, 0}; }

    bool isImage() const { return isImage_; }
    // The number of a label badge (0 for the check mark).
    int number() const { return number_; }
    bool operator==(const GAMagnifiedContainerTopContentType&) const = default;

private:
    GAMagnifiedContainerTopContentType(bool isImage, int number) : isImage_(isImage), number_(number) {}
    bool isImage_;
    int number_;
};

struct GAMagnifiedContainerConfig {
    std::shared_ptr<GAViewController> content;
    GAMagnifiedContainerTopContentType topContentType = GAMagnifiedContainerTopContentType::label(0);
    double contentWidth = 0;
    double topViewTopSpace = 0;
    double topViewRightSpace = 0;
    double contentTopSpace = 0;
    double contentRightSpace = 0;
};

// The constants the container's layout holds (its constraints).
struct GAMagnifiedContainerConstraints {
    double contentViewWidth = 0;
    double topViewTop = 0;
    double topViewRight = 0;
    double topViewWidth = 35;
    double topViewHeight = 35;
    double contentTop = 0;
    double contentRight = 0;
};

// The glass: clips what it shows to its rounded outline.
class GAGlassView : public QWidget {
    Q_OBJECT

public:
    explicit GAGlassView(QWidget* parent = nullptr) : QWidget(parent) {}
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();
    double cornerRadius_ = 0;
};

// The ring over the glass's edge: an 8-point stroke of the ellipse in the bounds, in a gradient
// from left to right.
class GAGradientRingView : public QWidget {
    Q_OBJECT

public:
    GAGradientRingView(QWidget* parent, Color start, Color end);
    const Color& startColor() const { return start_; }
    const Color& endColor() const { return end_; }
    static constexpr double kLineWidth = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color start_;
    Color end_;
};

class GAMagnifiedContainer : public GAViewController {
    Q_OBJECT

public:
    GAMagnifiedContainer() = default;

    GAGlassView* roundedBgView() const { return roundedBgView_; }
    QWidget* topContentView() const { return topContentView_; }
    ImageView* topLabelImageView() const { return topLabelImageView_; }
    ImageView* topImageView() const { return topImageView_; }
    const GAMagnifiedContainerConstraints& constraints() const { return constraints_; }
    const GAMagnifiedContainerConfig& config() const { return config_; }
    GAGradientRingView* roundedBgViewGradient() const { return roundedBgViewGradient_; }
    // Takes the previous ring out and puts `ring` over the glass's content.
    void setRoundedBgViewGradient(GAGradientRingView* ring);

    void apply(GAMagnifiedContainerConfig config);
    void setupGradientRing();
    void updateTopContent();
    void viewDidLayout() override;

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    void layoutSubviews(QSize size);

    QPointer<GAGlassView> roundedBgView_;
    QPointer<QWidget> topContentView_;
    QPointer<ImageView> topLabelImageView_;
    QPointer<ImageView> topImageView_;
    GAMagnifiedContainerConstraints constraints_;
    GAMagnifiedContainerConfig config_;
    OwnedView<GAGradientRingView> roundedBgViewGradient_;
};

// A filled shape under everything else of a view.
struct GAShapeLayer {
    QRectF frame;
    QRectF path;  // in the layer, Qt coordinates
    Color fillColor;
};

// What the three steps share: a picture filling the view and a title over it.
class GAPictureStep : public GAViewController {
    Q_OBJECT

public:
    AttributedLabel* titleLabel() const { return titleLabel_; }
    ImageView* bgImageView() const { return bgImageView_; }

protected:
    // Makes the picture and the title in `parent`; `placeTitle` gives the title's frame for a size,
    // `placeOthers` places the step's other subviews.
    void makePictureAndTitle(GALayoutView* parent, std::function<QRect(QSize)> placeTitle,
                             std::function<void(QSize)> placeOthers = {});

    QPointer<AttributedLabel> titleLabel_;
    QPointer<ImageView> bgImageView_;
};

class GAFirstStep : public GAPictureStep {
    Q_OBJECT

public:
    const std::optional<GAShapeLayer>& bgViewLayer() const { return bgViewLayer_; }
    void setBgViewLayer(std::optional<GAShapeLayer> layer);
    void setupTitle();
    void updateBackgroundLayer();
    void viewDidLayout() override;

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    std::optional<GAShapeLayer> bgViewLayer_;
};

class GASecondStep : public GAPictureStep {
    Q_OBJECT

public:
    void setupTitle();

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;
};

// An image view that casts a shadow of the image's shape.
class GAShadowedImageView : public ImageView {
    Q_OBJECT

public:
    struct Shadow {
        Color color;
        double blurRadius = 0;
        QPointF offset;  // y up
        bool operator==(const Shadow&) const = default;
    };
    using ImageView::ImageView;
    const std::optional<Shadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<Shadow> shadow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Shadow> shadow_;
};

struct GAThirdStepConfig {
    std::string title;
    std::optional<Image> iconImage;
};

class GAThirdStep : public GAPictureStep {
    Q_OBJECT

public:
    GAShadowedImageView* iconImageView() const { return iconImageView_; }
    const GAThirdStepConfig& config() const { return config_; }
    void setConfig(GAThirdStepConfig config) { config_ = std::move(config); }
    void applyConfig();

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    QPointer<GAShadowedImageView> iconImageView_;
    GAThirdStepConfig config_;
};
