/*
 * Builds a content view holding a translucent effect view and places it into a container widget in
 * two steps. The container's constructor has the controller build the content and wake it, which
 * shows the effect view and clears the content's background. The container's own awakeFromNib()
 * then takes the content over and lays it out edge to edge. Until that call the controller owns
 * the content; afterwards its Qt parent does.
 */
#include "VXCocoaPackage/painted/adaptive_blend_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr Color kClear(0, 0, 0, 0);

}  // namespace

VisualEffectView::VisualEffectView(QWidget* parent) : QWidget(parent) {}

void VisualEffectView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor window = palette().window().color();
    window.setAlphaF(0.85);
    painter.fillRect(rect(), window);
}

std::unique_ptr<AdaptiveBlendViewController> AdaptiveBlendViewController::loadFromInterface() {
    auto view = std::make_unique<ColoredView>();
    view->setObjectName("AdaptiveBlendViewController");
    auto* effect = new VisualEffectView(view.get());
    // Hidden explicitly, so showing the content does not reveal it; the controller's
    // awakeFromNib() has to.
    effect->hide();
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(effect);
    return std::make_unique<AdaptiveBlendViewController>(std::move(view));
}

AdaptiveBlendViewController::AdaptiveBlendViewController(std::unique_ptr<QWidget> view)
    : owned_(std::move(view)), view_(owned_.get()) {}

AdaptiveBlendViewController::~AdaptiveBlendViewController() = default;

QWidget* AdaptiveBlendViewController::takeViewInto(QWidget* parent) {
    // Ownership passes to Qt's parent-child tree here, so the controller must no longer delete the
    // view. A second call finds owned_ empty and moves nothing, even for another parent.
    if (owned_) owned_.release()->setParent(parent);
    return view_;
}

void AdaptiveBlendViewController::awakeFromNib() {
    QWidget* content = view_;
    if (!content) return;
    const QList<QWidget*> children = content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Contents of another shape are left as they are, background included.
    if (children.isEmpty() || !qobject_cast<VisualEffectView*>(children.first())) return;
    children.first()->show();
    if (auto* colored = qobject_cast<ColoredView*>(content)) colored->setBackgroundColor(kClear);
}

AdaptiveBlendViewControllerContainer::AdaptiveBlendViewControllerContainer(QWidget* parent)
    : QWidget(parent), contentController_(AdaptiveBlendViewController::loadFromInterface()) {
    contentController_->awakeFromNib();
}

AdaptiveBlendViewControllerContainer::~AdaptiveBlendViewControllerContainer() = default;

void AdaptiveBlendViewControllerContainer::awakeFromNib() {
    if (layout()) return;  // already awake
    QWidget* content = contentController_->takeViewInto(this);
    if (!content) return;
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(content);
    // setParent() left the content hidden, so it has to be shown again.
    content->show();
}

const Color& AdaptiveBlendViewControllerContainer::oldOSBackgroundColor() const {
    return contentController_->oldOSBackgroundColor();
}

void AdaptiveBlendViewControllerContainer::setOldOSBackgroundColor(Color color) {
    contentController_->setOldOSBackgroundColor(color);
    QWidget* content = contentController_->view();
    if (auto* colored = qobject_cast<ColoredView*>(content)) colored->setBackgroundColor(kClear);
}
