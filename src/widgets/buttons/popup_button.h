#pragma once

// The program's own pop-up button: a rounded rectangle with the chosen title on the left and an
// arrow on the right, opening a plain menu of titles and remembering the chosen index.
//
// - An index below 0 or past the last item changes nothing: neither the title nor the ticks.
// - Removing the items keeps the index and the title until the next choice.
// - Choosing an item sends the control's action to its target only when one is set.
// - To accessibility it is a pop-up button whose value is the chosen title and whose one child
//   is the menu; its press opens the menu on the next turn of the event loop.
// - Main thread only.

#include <QMenu>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"

class AttributedLabel;
class ImageView;

// Where the button's rectangle lies in `bounds` and the radius it is drawn with: a button wider
// and higher than 2 points keeps its 1-point border on whole pixels; a radius that does not fit
// gives square corners.
struct PopupButtonShape {
    QRectF rect;
    double radius = 0;
};
PopupButtonShape popupButtonShape(QSizeF bounds, double radius);

class VXPopupButton : public QWidget {
    Q_OBJECT

public:
    using AttributedTitleBuilder = std::function<AttributedString(const std::string&)>;
    using Action = std::function<void(VXPopupButton*)>;

    explicit VXPopupButton(QWidget* parent = nullptr);
    ~VXPopupButton() override;

    // Builds the arrow and the title; the subclass's arrow and offsets count from here on.
    void awakeFromNib();

    const TextAttributes& titleAttributes() const { return titleAttributes_; }
    void setTitleAttributes(TextAttributes attributes) { titleAttributes_ = std::move(attributes); }
    const AttributedTitleBuilder& attributedTitleBuilder() const { return attributedTitleBuilder_; }
    void setAttributedTitleBuilder(AttributedTitleBuilder builder) { attributedTitleBuilder_ = std::move(builder); }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color);
    double radius() const { return radius_; }
    void setRadius(double radius);

    // The target and action as one closure; none clears it.
    void setTarget(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }

    virtual Image arrowImage() const;
    virtual double titleVerticalOffset() const { return -1; }
    // In the button's own y-up coordinates: (0, 0) is the bottom left corner.
    virtual QPointF menuLocation() const { return {0, 0}; }

    int indexOfSelectedItem() const { return indexOfSelectedItem_; }
    void setIndexOfSelectedItem(int index);
    void addItem(const std::string& title);
    void removeAllItems();
    void selectItem(int index) { setIndexOfSelectedItem(index); }

    QMenu* privateMenu() const { return privateMenu_.get(); }
    ImageView* imageView() const { return imageView_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    const QString& accessibilityValue() const { return accessibilityValue_; }
    // Where the menu's top left corner goes, in global coordinates.
    QPoint menuGlobalPosition() const;
    // Opens the menu at menuLocation(); tests replace the opening.
    void popUpMenu();
    void setMenuOpener(std::function<void(QMenu*, QPoint)> opener) { menuOpener_ = std::move(opener); }
    void onMenuItemPressed(QAction* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    TextAttributes titleAttributes_;
    AttributedTitleBuilder attributedTitleBuilder_;
    Color backgroundColor_ = Color(0, 0, 0, 0);
    std::optional<Color> borderColor_;
    double radius_ = 4;
    ImageView* imageView_;
    AttributedLabel* titleLabel_;
    int indexOfSelectedItem_ = -1;
    std::unique_ptr<QMenu> privateMenu_;
    Action action_;
    QString accessibilityValue_;
    std::function<void(QMenu*, QPoint)> menuOpener_;
};

// The folder choice of the search field: another arrow, and a menu that opens 15 points left of
// its right end.
class SearchInBtn : public VXPopupButton {
    Q_OBJECT

public:
    using VXPopupButton::VXPopupButton;
    Image arrowImage() const override;
    QPointF menuLocation() const override { return {width() - 15.0, 0}; }
};
