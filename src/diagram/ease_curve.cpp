/*
 * Builds the shared curve once, on first use, and evaluates it with the ends pinned to exactly 0
 * and 1.
 */
#include "diagram/ease_curve.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

const QEasingCurve& easeInEaseOutCurve() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}

double easeInEaseOut(double t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return easeInEaseOutCurve().valueForProgress(t);
}
