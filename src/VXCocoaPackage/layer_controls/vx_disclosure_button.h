#pragma once

// The kit's expand/collapse triangle: a press flips the expanded state, emits triggered() and
// turns the picture; when the turn ends the picture of the new state replaces the turned one.
//
// - From a press (or an animated change) until its turn ends the button is busy: presses,
//   animated changes and refreshes are ignored; setters still store, and the end of the turn
//   shows what they set.
// - state() reads the value last given to setState(); presses and setIsExpanded change only
//   isExpanded().
// - Each state may have an "active" picture, shown while the owner says the button sits on an
//   emphasized background (a selected row).
// - Main thread only.

#include <QPixmap>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

struct VXDisclosureButtonConfiguration {
    QPixmap collapsedImage;
    QPixmap expandedImage;
    QPixmap collapsedActiveImage;  // null: none
    QPixmap expandedActiveImage;   // null: none
    double rotationAngle = 0;      // radians, counter-clockwise positive
    double animationDuration = 0;  // seconds
    QString accessibilityLabel;
};

class VXDisclosureButton : public QWidget {
    Q_OBJECT

public:
    // The values of state().
    enum : int { off = 0, on = 1, mixed = -1 };

    explicit VXDisclosureButton(QWidget* parent = nullptr);

    QPixmap collapsedImage() const { return collapsedImage_; }
    void setCollapsedImage(const QPixmap& image);
    QPixmap expandedImage() const { return expandedImage_; }
    void setExpandedImage(const QPixmap& image);
    void setCollapsedActiveImage(const QPixmap& image);
    void setExpandedActiveImage(const QPixmap& image);
    void setImages(const QPixmap& collapsed, const QPixmap& expanded);
    double rotationAngle() const { return rotationAngle_; }
    void setRotationAngle(double radians) { rotationAngle_ = radians; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    void apply(const VXDisclosureButtonConfiguration& configuration);

    // Whether the button sits on an emphasized background; its owner tells it.
    bool isOnEmphasizedBackground() const { return emphasized_; }
    void setOnEmphasizedBackground(bool emphasized);

    int state() const { return state_; }
    void setState(int state);
    bool isExpanded() const { return expanded_; }
    void setIsExpanded(bool expanded);
    void setExpanded(bool expanded, bool animated);
    bool isUserActionPerforming() const { return busy_; }

    // The press of assistive technology; it always reports success.
    bool accessibilityPerformPress();

    // What is painted now: the picture and its turn in radians.
    QPixmap shownImage() const { return shown_; }
    double shownAngle() const { return angle_; }
    // The picture the current state calls for.
    QPixmap currentImage() const;
    // The turn under way (tests step it).
    QVariantAnimation& turnAnimation() { return turn_; }

    QSize sizeHint() const override { return {16, 16}; }

signals:
    void triggered(VXDisclosureButton* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    void press();
    void turnTo(bool expanded, bool animated);
    void endTurn();
    void postExpandedChanged();

    QPixmap collapsedImage_;
    QPixmap expandedImage_;
    QPixmap collapsedActiveImage_;
    QPixmap expandedActiveImage_;
    double rotationAngle_ = -M_PI / 2;
    double animationDuration_ = 0.2;
    int state_ = off;
    bool expanded_ = false;
    bool emphasized_ = false;
    bool busy_ = false;
    bool pressing_ = false;
    QPixmap shown_;
    double angle_ = 0;
    QVariantAnimation turn_;
};
