/*
 * Draws a rounded pop-up button, lays out its title and arrow, and keeps the title, the ticks and
 * the accessibility value in step with the chosen menu item. A mouse press and an accessibility
 * action both end in popUpMenu(); a triggered item comes back through onMenuItemPressed(), which
 * selects it and then calls the action. The QMenu's action list is the one store of items, so
 * indices are positions in it. awakeFromNib() runs after construction because the arrow comes from
 * a virtual method.
 */
#include "widgets/buttons/popup_button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "design_tokens/figma_color.h"

namespace {

constexpr const char* kDefaultTitle = "Item";

class PopupButtonAccessible : public QAccessibleWidget {
public:
    explicit PopupButtonAccessible(VXPopupButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}
    VXPopupButton* button() const { return static_cast<VXPopupButton*>(widget()); }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return button()->accessibilityValue();
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(button()->privateMenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == button()->privateMenu() ? 0 : -1;
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    // The name is ignored, so press and show-menu both open the menu. The button is the timer's
    // context object: if it is destroyed before the timer fires, the lambda does not run.
    void doAction(const QString&) override {
        // Reported done at once; the menu's own loop must not run inside the caller's request.
        QTimer::singleShot(0, button(), [button = button()] { button->popUpMenu(); });
    }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<VXPopupButton*>(object)) return new PopupButtonAccessible(button);
    return nullptr;
}

}  // namespace

// The radius test is strict and uses the inset size: 100 by 24 becomes 99 by 23, so radius 22 is
// kept while 23 turns to 0.
PopupButtonShape popupButtonShape(QSizeF bounds, double radius) {
    QRectF rect(QPointF(0, 0), bounds);
    if (bounds.width() > 2 && bounds.height() > 2) rect = QRectF(0.5, 0.5, bounds.width() - 1, bounds.height() - 1);
    return {rect, rect.width() > radius && rect.height() > radius ? radius : 0};
}

VXPopupButton::VXPopupButton(QWidget* parent)
    : QWidget(parent),
      imageView_(new ImageView(this)),
      titleLabel_(new AttributedLabel(this)),
      privateMenu_(std::make_unique<QMenu>()) {
    // The factory is process-wide, so the first button installs it and later ones skip this.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
    titleLabel_->setAttributedString(AttributedString(QString::fromUtf8(kDefaultTitle)));
    // Presses on the title or the arrow must reach this widget's mousePressEvent().
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

VXPopupButton::~VXPopupButton() = default;

void VXPopupButton::awakeFromNib() {
    imageView_->setImage(arrowImage());
    layoutContent();
}

Image VXPopupButton::arrowImage() const {
    // The arrow's shape in the look's icon colour: drawn as it is, it fades into a light plate.
    Image arrow = namedImage("preferences_menu_arrow_icon");
    arrow.setTemplate(true);
    return imageWithTintColor(arrow, FigmaColor::varIconDropdownIconOpenIcon.color());
}

Image SearchInBtn::arrowImage() const { return namedImage("search_choose_folder"); }

void VXPopupButton::setBackgroundColor(const Color& color) {
    backgroundColor_ = color;
    update();
}

void VXPopupButton::setBorderColor(std::optional<Color> color) {
    borderColor_ = std::move(color);
    update();
}

void VXPopupButton::setRadius(double radius) {
    radius_ = radius;
    update();
}

void VXPopupButton::setIndexOfSelectedItem(int index) {
    // Stored before the range check, so indexOfSelectedItem() can return an index that has no
    // item.
    indexOfSelectedItem_ = index;
    const QList<QAction*> items = privateMenu_->actions();
    if (index < 0 || index >= items.size()) return;
    QString title = items[index]->text();
    if (title.isNull()) title = QString::fromUtf8(kDefaultTitle);
    const std::string text = title.toStdString();
    // The builder gets the plain title and takes the place of titleAttributes_. Attributes set
    // later show from the next selection on.
    titleLabel_->setAttributedString(attributedTitleBuilder_ ? attributedTitleBuilder_(text)
                                                             : AttributedString(title, titleAttributes_));
    accessibilityValue_ = title;
    QAccessibleValueChangeEvent changed(this, title);
    QAccessible::updateAccessibility(&changed);
    // A triggered checkable action has already flipped its own tick, so without this loop choosing
    // the ticked item again would untick it. setChecked() does not emit triggered, so nothing
    // comes back to onMenuItemPressed().
    for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == index);
}

void VXPopupButton::addItem(const std::string& title) {
    QAction* item = privateMenu_->addAction(QString::fromStdString(title));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item] { onMenuItemPressed(item); });
}

void VXPopupButton::removeAllItems() { privateMenu_->clear(); }

void VXPopupButton::onMenuItemPressed(QAction* item) {
    // Selected before the action runs, so that the action reads the new index from the button.
    setIndexOfSelectedItem(static_cast<int>(privateMenu_->actions().indexOf(item)));
    if (action_) action_(this);
}

QPoint VXPopupButton::menuGlobalPosition() const {
    const QPointF location = menuLocation();
    return mapToGlobal(QPointF(location.x(), height() - location.y())).toPoint();
}

void VXPopupButton::popUpMenu() {
    if (menuOpener_) {
        menuOpener_(privateMenu_.get(), menuGlobalPosition());
        return;
    }
    privateMenu_->popup(menuGlobalPosition());
}

void VXPopupButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    popUpMenu();
}

void VXPopupButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

// With a 10 by 10 image in a 160 by 24 button, the image lies at x 139, y 7 and the title runs
// from 12 to 130. Below a width of 42 the title's width would turn negative, hence the clamp to 0.
// A negative title offset moves the title up.
void VXPopupButton::layoutContent() {
    const Image& image = imageView_->image();
    const QSizeF imageSize = image.isNull() ? QSizeF(10, 10) : image.size();
    const double centreY = height() / 2.0;
    const QRectF imageRect(width() - 11 - imageSize.width(), centreY - imageSize.height() / 2, imageSize.width(),
                           imageSize.height());
    imageView_->setGeometry(imageRect.toRect());
    const int titleHeight = titleLabel_->sizeHint().height();
    const double titleRight = imageRect.left() - 9;
    titleLabel_->setGeometry(QRectF(12, centreY + titleVerticalOffset() - titleHeight / 2.0,
                                    std::max(0.0, titleRight - 12), titleHeight)
                                 .toRect());
}

void VXPopupButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PopupButtonShape shape = popupButtonShape(size(), radius_);
    QPainterPath path;
    path.addRoundedRect(shape.rect, shape.radius, shape.radius);
    painter.fillPath(path, backgroundColor_.qColor());
    // Drawn after the fill, which would otherwise cover the inner half of the line.
    if (borderColor_) {
        painter.setPen(QPen(borderColor_->qColor(), 1));
        painter.drawPath(path);
    }
}
