/*
 * Builds the round call-outs and the three step views shown in them. In GAMagnifiedContainer,
 * apply copies a configuration into the layout constants, puts the step's view in the glass and
 * ends with updateTopContent, which picks the badge and runs the layout. Each pass places glass
 * and badge, after which viewDidLayout rounds the glass and renews its ring. The steps share
 * makePictureAndTitle, which installs the layout callback for picture and title; the third step
 * takes its title and icon from applyConfig. Views are held by QPointer and checked before use.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/ga_magnified_container.h"

#include <QLinearGradient>

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_localizable.h"

void GAGlassView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    updateMask();
}

void GAGlassView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateMask();
}

void GAGlassView::updateMask() {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    // A widget's mask clips its children too, so the step's view and the ring are cut to the same
    // outline. It is built from whole-pixel points and must be renewed whenever the size or the
    // radius changes.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

GAGradientRingView::GAGradientRingView(QWidget* parent, Color start, Color end)
    : QWidget(parent), start_(start), end_(end) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GAGradientRingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
    gradient.setColorAt(0, start_.qColor());
    gradient.setColorAt(1, end_.qColor());
    painter.setPen(QPen(QBrush(gradient), kLineWidth));
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on the bounds' edge, so its outer half falls outside the round glass
    // and is clipped: of the 8 points about 4 remain visible.
    painter.drawEllipse(QRectF(rect()));
}

QWidget* GAMagnifiedContainer::makeView() {
    auto* root = new GALayoutView;
    roundedBgView_ = new GAGlassView(root);
    topContentView_ = new QWidget(root);
    topLabelImageView_ = new ImageView(topContentView_);
    topImageView_ = new ImageView(topContentView_);
    // Both badge images share one container; updateTopContent shows at most one of them.
    addToContainer(topLabelImageView_, topContentView_);
    addToContainer(topImageView_, topContentView_);
    root->layoutSubviews = [this](QSize size) { layoutSubviews(size); };
    reportLayout(root);
    return root;
}

void GAMagnifiedContainer::layoutSubviews(QSize size) {
    const GAMagnifiedContainerConstraints& c = constraints_;
    if (roundedBgView_) {
        const double side = c.contentViewWidth;
        // Positions count from the right edge. In a view 100 wide, a glass of 74 with a right
        // space of 14 starts at x = 100 - 14 - 74 = 12.
        roundedBgView_->setGeometry(QRectF(size.width() - c.contentRight - side, c.contentTop, side, side).toRect());
    }
    if (topContentView_) {
        topContentView_->setGeometry(QRectF(size.width() - c.topViewRight - c.topViewWidth, c.topViewTop, c.topViewWidth,
                                            c.topViewHeight)
                                         .toRect());
        // Keeps the badge above the glass where the two overlap.
        topContentView_->raise();
    }
}

void GAMagnifiedContainer::viewDidLoad() {
    if (topImageView_) topImageView_->setImage(gaImage("pref_ga_granted_check"));
    setupGradientRing();
}

void GAMagnifiedContainer::viewDidLayout() {
    // The glass is square, so half its height makes a circle. This relies on layoutSubviews having
    // set the geometry already.
    if (roundedBgView_) roundedBgView_->setCornerRadius(roundedBgView_->height() / 2.0);
    setupGradientRing();
}

void GAMagnifiedContainer::setRoundedBgViewGradient(GAGradientRingView* ring) {
    roundedBgViewGradient_ = ring;  // the previous ring goes
    if (ring && roundedBgView_) {
        // Qt hides a widget when its parent changes, and a child added to a visible parent stays
        // hidden, so show() is needed below. A null ring just removes the current one.
        ring->setParent(roundedBgView_);
        ring->raise();
        ring->show();
    }
}

void GAMagnifiedContainer::setupGradientRing() {
    if (!roundedBgView_) return;
    // The ring has no layout of its own and keeps the size it is given here, which is why each
    // layout pass makes a new one instead of keeping the old.
    auto* ring = new GAGradientRingView(roundedBgView_, GAStyles::ringGradientStartColor(), GAStyles::ringGradientEndColor());
    ring->setGeometry(roundedBgView_->rect());
    setRoundedBgViewGradient(ring);
}

// Load the view first: without the glass the content is only stored, and viewDidLoad does not
// place it later.
void GAMagnifiedContainer::apply(GAMagnifiedContainerConfig config) {
    // Holding the configuration keeps a share in the content controller for as long as its view is
    // in the glass.
    config_ = std::move(config);
    constraints_.contentViewWidth = config_.contentWidth;
    constraints_.topViewTop = config_.topViewTopSpace;
    constraints_.topViewRight = config_.topViewRightSpace;
    constraints_.contentTop = config_.contentTopSpace;
    constraints_.contentRight = config_.contentRightSpace;
    if (roundedBgView_ && config_.content) {
        addToContainer(config_.content->view(), roundedBgView_);
        // The content just added would otherwise cover the ring.
        if (roundedBgViewGradient_) roundedBgViewGradient_->raise();
    }
    // Comes last because it sets the badge's size, which the configuration does not carry, and
    // then lays out with all the constants above.
    updateTopContent();
}

void GAMagnifiedContainer::updateTopContent() {
    // Both are hidden first, so the early returns below leave no stale badge from an earlier
    // configuration.
    if (topLabelImageView_) topLabelImageView_->hide();
    if (topImageView_) topImageView_->hide();
    const bool image = config_.topContentType.isImage();
    constraints_.topViewWidth = constraints_.topViewHeight = image ? 80 : 35;
    // Runs only for a loaded view; the constants are kept for a later pass.
    if (auto* root = qobject_cast<GALayoutView*>(isViewLoaded() ? view() : nullptr)) root->layoutNow();
    if (image) {
        if (topImageView_) topImageView_->show();
        return;
    }
    if (!topLabelImageView_) return;
    const int number = config_.topContentType.number();
    // The images are numbered 1 to 3, so label(2) loads "pref_ga_help2". The default label(0)
    // shows no badge.
    if (number < 1 || number > 3) return;
    topLabelImageView_->setImage(gaImage("pref_ga_help" + std::to_string(number)));
    topLabelImageView_->show();
}

// Takes over the parent's layoutSubviews callback, so a step places further subviews through
// placeOthers instead of setting its own callback. The title is created after the picture and
// therefore lies above it.
void GAPictureStep::makePictureAndTitle(GALayoutView* parent, std::function<QRect(QSize)> placeTitle,
                                        std::function<void(QSize)> placeOthers) {
    bgImageView_ = new ImageView(parent);
    titleLabel_ = new AttributedLabel(parent);
    parent->layoutSubviews = [this, placeTitle = std::move(placeTitle), placeOthers = std::move(placeOthers)](QSize size) {
        if (bgImageView_) bgImageView_->setGeometry(QRect(QPoint(), size));
        if (titleLabel_) titleLabel_->setGeometry(placeTitle(size));
        if (placeOthers) placeOthers(size);
    };
}

QWidget* GAFirstStep::makeView() {
    auto* root = new GALayoutView;
    // The tab's title sits on the tab strip across the middle of the picture.
    makePictureAndTitle(root, [](QSize size) { return QRect(0, size.height() / 2 - 14, size.width(), 12); });
    root->paintBelow = [this](QPainter& painter) {
        // The path is relative to the layer's frame and is moved into the view's coordinates here.
        // Before viewDidLoad there is no layer and nothing is painted.
        if (bgViewLayer_) painter.fillRect(bgViewLayer_->path.translated(bgViewLayer_->frame.topLeft()), bgViewLayer_->fillColor.qColor());
    };
    reportLayout(root);
    return root;
}

void GAFirstStep::viewDidLoad() {
    if (bgImageView_) bgImageView_->setImage(gaImage("pref_ga_1help_bg"));
    setupTitle();
    updateBackgroundLayer();
}

void GAFirstStep::setupTitle() {
    if (!titleLabel_) return;
    titleLabel_->setAttributedString(withParagraph(
        gaText(GrantAccessHelpViewLocalizable::tabPrivacy(), 8, GAStyles::firstStepTitleColor(), -0.3f), centred()));
}

void GAFirstStep::setBgViewLayer(std::optional<GAShapeLayer> layer) {
    bgViewLayer_ = std::move(layer);
    // Asks for a repaint and not for a layout, so viewDidLayout can call this without starting
    // another pass.
    if (isViewLoaded() && view()) view()->update();
}

void GAFirstStep::updateBackgroundLayer() {
    QWidget* root = view();
    if (!root) return;
    const QRectF bounds(root->rect());
    // The half at the origin of the layer's y-up coordinates: the lower half on screen.
    const double half = bounds.height() * 0.5;
    // A view 74 high gets a band from y = 37 to 74. It depends on the current size, so the one
    // made in viewDidLoad is replaced at the next layout.
    setBgViewLayer(GAShapeLayer{bounds, QRectF(0, bounds.height() - half, bounds.width(), half),
                                Color(236 / 256.0, 231 / 256.0, 231 / 256.0, 1)});
}

void GAFirstStep::viewDidLayout() { updateBackgroundLayer(); }

QWidget* GASecondStep::makeView() {
    auto* root = new GALayoutView;
    // Under the lock of the picture, wrapped inside the round glass.
    makePictureAndTitle(root, [](QSize size) {
        // For a side of 120 this is x = 10, y = 46, 100 wide and 48 high. The products come before
        // the divisions because the arithmetic is in integers: 46 / 120 alone would be 0.
        return QRect(size.width() / 12, size.height() * 46 / 120, size.width() * 5 / 6, size.height() * 48 / 120);
    });
    return root;
}

void GASecondStep::viewDidLoad() {
    if (bgImageView_) bgImageView_->setImage(gaImage("pref_ga_2help_bg"));
    setupTitle();
}

void GASecondStep::setupTitle() {
    if (!titleLabel_) return;
    titleLabel_->setAttributedString(
        withParagraph(gaText(GrantAccessHelpViewLocalizable::lockDescription(), 13, GAStyles::secondStepTitleColor()), centred()));
}

void GAShadowedImageView::setShadow(std::optional<Shadow> shadow) {
    shadow_ = std::move(shadow);
    update();
}

void GAShadowedImageView::paintEvent(QPaintEvent* event) {
    if (shadow_ && !image().isNull()) {
        // The image's shape in the shadow's colour; a one-point blur is below what a pixel shows.
        const QRectF target = fittedRect(image().size(), QRectF(rect()));
        const qreal ratio = devicePixelRatioF();
        // Rendered in device pixels to stay sharp: a square icon of 28 points at a ratio of 2
        // becomes 56 pixels, and setDevicePixelRatio below makes it draw as 28 points again.
        QImage shape = image().render((target.size() * ratio).toSize());
        {
            // The inner scope ends this painter before the image is changed further and drawn.
            QPainter tint(&shape);
            // SourceIn keeps the coverage of the image and replaces its colours, so transparent
            // parts cast no shadow.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(shape.rect(), shadow_->color.qColor());
        }
        shape.setDevicePixelRatio(ratio);
        QPainter painter(this);
        painter.drawImage(target.topLeft() + QPointF(shadow_->offset.x(), -shadow_->offset.y()), shape);
    }
    // Drawn last so that the image covers its shadow. The painter above is already gone, as a
    // widget takes only one active painter at a time.
    ImageView::paintEvent(event);
}

QWidget* GAThirdStep::makeView() {
    auto* root = new ColoredView;
    auto* layout = new GALayoutView(root);
    addToContainer(layout, root);
    // The row across the middle: check box (in the picture), icon, name.
    makePictureAndTitle(
        layout, [](QSize size) { return QRect(68, size.height() / 2 - 9, std::max(0, size.width() - 68 - 14), 18); },
        [this](QSize size) {
            const int icon = 28;
            if (iconImageView_) iconImageView_->setGeometry(34, size.height() / 2 - icon / 2, icon, icon);
        });
    // Created after the picture so that it lies above it. The layout callback reads the member at
    // each call and skips it while it is null.
    iconImageView_ = new GAShadowedImageView(layout);
    return root;
}

void GAThirdStep::viewDidLoad() {
    if (bgImageView_) bgImageView_->setImage(gaImage("pref_ga_3help_bg"));
    if (auto* root = qobject_cast<ColoredView*>(view())) root->setBackgroundColor(GAStyles::thirdStepBackgroundColor());
}

// setConfig only stores the values, so this has to follow it, with the view already loaded; before
// that there is no label or icon to fill.
void GAThirdStep::applyConfig() {
    if (titleLabel_) {
        titleLabel_->setAttributedString(withParagraph(gaText(config_.title, 12, GAStyles::thirdStepTitleColor(), 0.15f), truncatingTail()));
    }
    if (iconImageView_) {
        // A missing icon becomes an empty image, which clears an earlier one and casts no shadow.
        iconImageView_->setImage(config_.iconImage.value_or(Image()));
        iconImageView_->setShadow(GAShadowedImageView::Shadow{Color(0, 0, 0, 0.1), 1, QPointF(0, -1)});
    }
}
