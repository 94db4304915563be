#pragma once

// What a look shows below and beyond a button: Qt clips a widget's painting to its bounds, so a
// shadow or a pill that grows past the button is a sibling stacked just under it, as large as
// its frame, following the button's place, visibility, parent and stacking.

#include <QPointer>
#include <QWidget>

class ButtonUnderlay : public QWidget {
    Q_OBJECT

public:
    explicit ButtonUnderlay(QWidget* button);

    // In the button's coordinates; it may reach past the button.
    QRectF frameInButton() const { return frame_; }
    void setFrameInButton(const QRectF& frame);
    // Whether the look wants it shown; it shows only with the button and beside it in a parent.
    void setWanted(bool wanted);
    bool isWanted() const { return wanted_; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // Takes the button's place again.
    void follow();

protected:
    // Draws in the button's coordinates.
    virtual void paintUnderlay(QPainter& painter) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> button_;
    QRectF frame_;
    bool wanted_ = true;
    double opacity_ = 1;
};
