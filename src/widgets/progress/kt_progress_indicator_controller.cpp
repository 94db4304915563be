/*
 * Keeps a list of indicators and paints them as stacked bars over a copy of the application icon.
 * Adding or removing one schedules a redraw; drawProgressIndicators() composes the tile, hands it
 * to the setIcon callback and reports one fraction to the launcher. While an indeterminate bar is
 * listed, each redraw schedules the next, which keeps its stripes moving. The list does not own
 * the indicators, so they must remove themselves before they are destroyed.
 */
#include "widgets/progress/kt_progress_indicator_controller.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/window_icon_progress.h"
#include "widgets/progress/kt_progress_indicator.h"

namespace {

constexpr double kSide = 128;
// Row 0 starts at the bottom and row 1 at 16, so eight bars fit on the 128-point tile; a ninth
// would start above its top.
constexpr double kBarSpacing = 16;
constexpr double kRedrawDelay = 0.1;

// Tile coordinates count y up from the bottom; QImage rows count down.
QRectF toImage(double x, double y, double width, double height) {
    return QRectF(x, kSide - y - height, width, height);
}

// A horizontal band of a bar, given as heights above the bar's bottom, with its colours left and
// right of the progress edge.
struct BarRow {
    double from;
    double to;
    int filled[3];
    int empty[3];
};
// Each later row paints over the earlier ones: a lighter middle stripe and a dark bottom edge.
constexpr BarRow kBarRows[] = {
    {0, 11, {129, 204, 255}, {241, 241, 241}}, {3, 9, {105, 183, 255}, {228, 228, 228}},
    {4, 8, {94, 171, 254}, {210, 210, 210}},   {5, 7, {76, 148, 229}, {200, 200, 200}},
    {11, 12, {94, 147, 213}, {200, 210, 210}}, {12, 13, {59, 120, 185}, {160, 160, 160}},
};

QColor barColor(const int (&rgb)[3]) { return QColor::fromRgbF(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 0.78f); }

}  // namespace

// One static offset shared by all controllers, returned by reference so that the caller can change
// it.
double& KTProgressIndicatorController::barberOffset() {
    static double offset = 32.0;
    return offset;
}

KTProgressIndicatorController& KTProgressIndicatorController::sharedInstance() {
    // Declared before the controller so that it is destroyed after it: the controller's destructor
    // still calls the scheduler.
    static QtProgressScheduler scheduler;
    static KTProgressIndicatorController controller(
        Tile{platform::WindowIconProgress::shared().savedIcon(),
             [](const QImage& image) { platform::WindowIconProgress::shared().setImage(image); },
             [](std::optional<double> fraction) {
                 platform::WindowIconProgress::shared().setLauncherProgress(fraction);
             }},
        BarImages{QImage(QStringLiteral(":/progress/blueProgress.png")),
                  QImage(QStringLiteral(":/progress/greyProgress.png")),
                  QImage(QStringLiteral(":/progress/barberProgress.png"))},
        scheduler);
    return controller;
}

KTProgressIndicatorController::KTProgressIndicatorController(Tile tile, BarImages images, ProgressScheduler& scheduler)
    : tile_(std::move(tile)), images_(std::move(images)), scheduler_(scheduler), lastSpin_(scheduler.now()) {
    // The icon is stretched to 128 by 128 whatever its shape, so bar coordinates need no scaling;
    // the premultiplied format suits QPainter.
    tile_.dockIcon = tile_.dockIcon.scaled(static_cast<int>(kSide), static_cast<int>(kSide))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A pending redraw holds this pointer and must not run after the controller is gone.
KTProgressIndicatorController::~KTProgressIndicatorController() { scheduler_.cancelPending(); }

void KTProgressIndicatorController::addProgressIndicator(KTProgressIndicator* indicator) {
    // An indicator already listed keeps its place, and so its row, when it reports another value.
    if (std::find(progressIndicators_.begin(), progressIndicators_.end(), indicator) == progressIndicators_.end()) {
        progressIndicators_.push_back(indicator);
    }
    scheduler_.schedule(kRedrawDelay, [this] { drawProgressIndicators(); });
}

void KTProgressIndicatorController::removeProgressIndicator(KTProgressIndicator* indicator) {
    std::erase(progressIndicators_, indicator);
    // Requested even when the list has become empty, since that redraw is what brings the bare
    // icon back.
    scheduler_.schedule(kRedrawDelay, [this] { drawProgressIndicators(); });
}

void KTProgressIndicatorController::restoreIcon() {
    // The list and any pending redraw stay as they are, so a later redraw paints the remaining
    // bars again.
    if (tile_.setIcon) tile_.setIcon(tile_.dockIcon);
}

std::optional<double> KTProgressIndicatorController::firstDeterminateFraction() const {
    for (const KTProgressIndicator* indicator : progressIndicators_) {
        // The launcher takes a single fraction: the first determinate indicator in list order
        // supplies it, and with none nullopt is passed.
        if (!indicator->isIndeterminate()) return std::clamp(indicator->fraction(), 0.0, 1.0);
    }
    return std::nullopt;
}

void KTProgressIndicatorController::paintDeterminate(QPainter& painter, const KTProgressIndicator& indicator,
                                                      double y) const {
    const double span = indicator.maxValue() - indicator.minValue();
    float w = span != 0 && std::isfinite(span) ? static_cast<float>(indicator.doubleValue() * kSide / span) : 0.f;
    if (!std::isfinite(w)) w = 0;
    // Keeps the edge on the tile, so neither part gets a negative width below.
    w = std::clamp(w, 0.f, static_cast<float>(kSide));
    if (!images_.blueBar.isNull() && !images_.greyBar.isNull()) {
        // The filled image slides rather than stretches: at w = 32 it starts at -96, and the
        // tile's left edge cuts off the rest.
        painter.drawImage(toImage(w - kSide, y, images_.blueBar.width(), images_.blueBar.height()), images_.blueBar);
        painter.drawImage(toImage(w, y, images_.greyBar.width(), images_.greyBar.height()), images_.greyBar);
        return;
    }
    // Used when either image is missing. The bands reach up to 13 of the 16 points, leaving a gap
    // of 3 between bars.
    for (const BarRow& row : kBarRows) {
        painter.fillRect(toImage(0, y + row.from, w, row.to - row.from), barColor(row.filled));
        painter.fillRect(toImage(w, y + row.from, kSide - w, row.to - row.from), barColor(row.empty));
    }
}

QImage KTProgressIndicatorController::composeTile(bool* animating) {
    // Painted on a copy, so bars from earlier redraws do not pile up on the saved icon.
    QImage tile = tile_.dockIcon.copy();
    bool spinning = false;
    if (!progressIndicators_.empty()) {
        QPainter painter(&tile);
        for (std::size_t i = 0; i < progressIndicators_.size(); ++i) {
            const KTProgressIndicator& indicator = *progressIndicators_[i];
            const double y = kBarSpacing * static_cast<double>(i);
            if (indicator.isIndeterminate()) {
                const double now = scheduler_.now();
                const double e = now - lastSpin_;
                // After 0.1 s the offset falls by 4.8, for example from 32 to 27.2, and the image
                // moves right by that much.
                double& offset = barberOffset();
                // 48 points a second, repeating every 32.
                offset -= 48 * (e - std::trunc(e));
                if (offset < 0) offset += 32;
                if (!images_.barberBar.isNull()) {
                    painter.drawImage(toImage(-offset, y, images_.barberBar.width(), images_.barberBar.height()),
                                      images_.barberBar);
                }
                // Updated inside the loop so that a second indeterminate bar in the same pass sees
                // almost no time elapsed and does not advance the shared offset again.
                lastSpin_ = now;
                spinning = true;
            } else {
                paintDeterminate(painter, indicator, y);
            }
        }
    }
    if (animating) *animating = spinning;
    return tile;
}

void KTProgressIndicatorController::drawProgressIndicators() {
    // This draw covers whatever was waiting, including when display() calls for it directly.
    scheduler_.cancelPending();
    bool animating = false;
    const QImage tile = composeTile(&animating);
    if (tile_.setIcon) tile_.setIcon(tile);
    if (tile_.setLauncherProgress) tile_.setLauncherProgress(firstDeterminateFraction());
    // The chain ends by itself once no indeterminate indicator is left in the list.
    if (animating) scheduler_.schedule(kRedrawDelay, [this] { drawProgressIndicators(); });
}
