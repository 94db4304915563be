#pragma once

// The indeterminate spinners: an image that turns by -2 pi every 0.6 s for as long as `animate`
// is true. The view is hidden exactly while `animate` is false; setting the same value again
// leaves a running turn alone, and moving the view to another window restarts it. Without its
// image the spinner paints an open ring. Main thread only.

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

class SpinnerView : public QWidget {
    Q_OBJECT

public:
    bool animate() const { return animate_; }
    void setAnimate(bool animate);
    const QVariantAnimation& animation() const { return animation_; }

protected:
    SpinnerView(const QString& imageName, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QImage image_;
    QVariantAnimation animation_;
    bool animate_ = false;
};

class CVProgressIndicator : public SpinnerView {
    Q_OBJECT

public:
    explicit CVProgressIndicator(QWidget* parent = nullptr);
};

class ORXProgressIndicator : public SpinnerView {
    Q_OBJECT

public:
    explicit ORXProgressIndicator(QWidget* parent = nullptr);
    void startAnimation() { setAnimate(true); }
    void stopAnimation() { setAnimate(false); }
};
