#pragma once

// The layer of the help pane that holds the call-outs in three places and casts their shadows.
//
// - The places stand where the miniature shows what they magnify: the first over the "Permissions"
//   tab, the second over the list of applications, the third over the lock (gaContainerFrames).
// - Each layout pass replaces the shadow of every place that holds a call-out; a place without
//   one keeps an empty shadow, which paints nothing. The shadow is a pure function of the
//   place's kind, its bounds and the mode (gaShadowLayer); the view paints exactly the current
//   three, under the places.
// - GAMinimumTopConstraint keeps a view of a place from rising above the layer's top: the layout
//   moves the place down as far as needed.
// - Main thread only.

#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "VXCommonCocoaControls/disk_access/help_pane/ga_view_controller.h"
#include "foundation/color.h"

enum class GrantAccessHelpViewType : std::uint8_t { granted = 0, displaySteps = 1, empty = 2 };

// A layer with no content whose only effect is its shadow.
struct GAShadowLayer {
    QRectF frame;        // the place's frame in the layout view (Qt coordinates)
    QRectF shadowRect;   // in the layer, y up from its bottom left
    double cornerRadius = 0;
    Color shadowColor;
    double shadowOpacity = 1;
    double shadowRadius = 0;
    QPointF shadowOffset;  // y up

    // The rounded shadow path in the layout view's Qt coordinates, before the offset.
    QPainterPath path() const;
    bool operator==(const GAShadowLayer&) const = default;
};

// Kind 0: half the width and height, radius a twelfth of the smaller side, offset (10, −10);
// kind 1: both sides ÷ 1.6, radius half, offset (50, 50); kind 2: the bounds, radius half,
// offset (0, −5). Granted divides both sides by 1.15 as well.
GAShadowLayer gaShadowLayer(int kind, const QRectF& frame, const QRectF& bounds, GrantAccessHelpViewType type);

// Where the miniature's parts lie, in a pane of `size` (Qt coordinates): the places follow them.
struct GAPaneMetrics {
    static constexpr double tabWidth = 46;
    static constexpr double tabHeight = 14;
    static constexpr double tabRowTop = 8;
    static constexpr int tabCount = 4;
    // The tab row's background, the tabs inset (7, 1) in it.
    static QRectF tabRow(QSizeF size);
    static QRectF tabStack(QSizeF size);
    static QRectF contentBox(QSizeF size);
    static QRectF sectionsList(QSizeF size);
    static QRectF rightPanel(QSizeF size);
    static QRectF lock(QSizeF size);
    static QRectF lockDescription(QSizeF size);
};

// The places in a layer of `size`: first (the tab), second (the applications), third (the lock).
std::array<QRectF, 3> gaContainerFrames(QSizeF size);

class GAMinimumTopConstraint : public QObject {
    Q_OBJECT

public:
    // item's top ≥ toItem's top + constant, once activated.
    GAMinimumTopConstraint(QWidget* item, QWidget* toItem, double constant = 0);
    QWidget* item() const { return item_; }
    QWidget* toItem() const { return toItem_; }
    double constant() const { return constant_; }
    bool isActive() const { return isActive_; }
    // Hands the constraint to the layout layer above its item, which then owns it; false (and not
    // active) when there is none.
    bool activate();

private:
    QPointer<QWidget> item_;
    QPointer<QWidget> toItem_;
    double constant_;
    bool isActive_ = false;
};

class GAHelpLayoutView : public GALayoutView {
    Q_OBJECT

public:
    using GALayoutView::GALayoutView;
};

class GAHelpLayoutViewController : public GAViewController {
    Q_OBJECT

public:
    GAHelpLayoutViewController() = default;

    QWidget* firstContainerView() const { return containers_[0]; }
    QWidget* secondContainerView() const { return containers_[1]; }
    QWidget* thirdContainerView() const { return containers_[2]; }
    // Disconnects an outlet (as an interface file may leave it).
    void setContainerView(int index, QWidget* view) { containers_[std::size_t(index)] = view; }
    QWidget* firstView() const { return views_[0]; }
    QWidget* secondView() const { return views_[1]; }
    QWidget* thirdView() const { return views_[2]; }
    GrantAccessHelpViewType viewType() const { return viewType_; }

    // The shadow layers: an empty one (none) paints nothing.
    const std::optional<GAShadowLayer>& firstViewShadowLayer() const { return shadows_[0]; }
    const std::optional<GAShadowLayer>& secondViewShadowLayer() const { return shadows_[1]; }
    const std::optional<GAShadowLayer>& thirdViewShadowLayer() const { return shadows_[2]; }
    void setFirstViewShadowLayer(std::optional<GAShadowLayer> layer) { setShadow(0, std::move(layer)); }
    void setSecondViewShadowLayer(std::optional<GAShadowLayer> layer) { setShadow(1, std::move(layer)); }
    void setThirdViewShadowLayer(std::optional<GAShadowLayer> layer) { setShadow(2, std::move(layer)); }
    // What the view paints, bottom first.
    std::vector<GAShadowLayer> paintedShadows() const;

    // Nothing unless all three places are connected.
    void set(QWidget* firstView, QWidget* secondView, QWidget* thirdView, GrantAccessHelpViewType viewType);
    GAShadowLayer makeShadowLayer(QWidget* container, int kind) const;
    void viewDidLayout() override;

protected:
    QWidget* makeView() override;

private:
    void setShadow(int index, std::optional<GAShadowLayer> layer);
    void layoutSubviews(QWidget* root, QSize size);

    std::array<QPointer<QWidget>, 3> containers_;
    std::array<QPointer<QWidget>, 3> views_;
    GrantAccessHelpViewType viewType_ = GrantAccessHelpViewType::empty;
    std::array<std::optional<GAShadowLayer>, 3> shadows_;
};
