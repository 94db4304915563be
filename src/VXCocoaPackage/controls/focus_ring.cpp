#include "VXCocoaPackage/controls/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "design_tokens/figma_color.h"

namespace {

constexpr double kRingWidth = 3;

// Paints the ring of one control; placed over it by the tracker.
class FocusRingView : public QWidget {
public:
    explicit FocusRingView(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // In the window's coordinates.
    QRect ring;
    double radius = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintFocusRing(painter, QRectF(ring.translated(-pos())), radius);
    }
};

// The part of `control` its parents leave in view, in its window's coordinates: a list scrolled
// half out of its column is ringed where it shows.
QRect visibleRect(QWidget& control) {
    QWidget* window = control.window();
    QRect visible(control.mapTo(window, QPoint()), control.size());
    for (QWidget* parent = control.parentWidget(); parent && parent != window; parent = parent->parentWidget())
        visible &= QRect(parent->mapTo(window, QPoint()), parent->size());
    return visible;
}

// Follows the focus; the ring's view lives in the focused control's window and goes with it.
class FocusRingTracker : public QObject {
public:
    explicit FocusRingTracker(QApplication& application) : QObject(&application) {
        application.installEventFilter(this);
        connect(&application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            // The reason comes with the event the control receives just before focusChanged.
            case QEvent::FocusIn: takeReason(static_cast<QFocusEvent*>(event)->reason()); break;
            // The pointer took over: the ring goes, also when the focus stays where it is.
            case QEvent::MouseButtonPress:
                if (byKeyboard_) {
                    byKeyboard_ = false;
                    watched_.clear();
                    place();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                if (isWatched(watched)) place();
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void takeReason(Qt::FocusReason reason) {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            byKeyboard_ = true;
        } else if (reason == Qt::MouseFocusReason) {
            byKeyboard_ = false;
        }
    }

    bool isWatched(QObject* object) const {
        return std::any_of(watched_.begin(), watched_.end(), [&](const QPointer<QWidget>& w) { return w == object; });
    }

    void focusMoved(QWidget* now) {
        watched_.clear();
        control_ = now;
        if (now && !now->isWindow() && byKeyboard_) {
            for (QWidget* widget = now; widget && !widget->isWindow(); widget = widget->parentWidget())
                watched_.push_back(widget);
        }
        place();
    }

    void place() {
        const bool shown = control_ && !watched_.empty() && control_->isVisible();
        if (!shown) {
            if (view_) view_->hide();
            return;
        }
        QWidget* window = control_->window();
        if (!view_ || view_->parentWidget() != window) {
            delete view_.data();
            view_ = new FocusRingView(window);
        }
        const QRect visible = visibleRect(*control_);
        if (visible.isEmpty()) {
            view_->hide();
            return;
        }
        view_->ring = visible;
        view_->radius = control_->property(kFocusRingRadiusProperty).toDouble();
        const int outset = static_cast<int>(std::ceil(kFocusRingOutset));
        view_->setGeometry(visible.adjusted(-outset, -outset, outset, outset));
        view_->show();
        view_->raise();
        view_->update();
    }

    QPointer<QWidget> control_;
    QPointer<FocusRingView> view_;
    std::vector<QPointer<QWidget>> watched_;
    bool byKeyboard_ = false;
};

}  // namespace

void installFocusRing() {
    static QPointer<FocusRingTracker> tracker;
    if (tracker || !qApp) return;
    tracker = new FocusRingTracker(*qApp);
}

Color focusRingColor() { return FigmaColor::varRightsidebarRowInfoLink.color(); }

void paintFocusRing(QPainter& painter, const QRectF& control, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColor().qColor(), kRingWidth));
    // Centred on the edge: half over the control's border, half beyond it.
    const double r = std::max(0.0, radius);
    painter.drawRoundedRect(control.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    painter.restore();
}
