#pragma once

// The one list of indicators drawn on the application's tile, and the composing of that tile.
//
// - The tile is the saved icon (128 x 128) with one 13-point bar per listed indicator, the first
//   listed at the bottom and the next 16 points above; drawn in y-up tile coordinates and flipped
//   once where it meets the QImage.
// - add/remove schedule one redraw 0.1 s later; each redraw cancels the ones still pending, so
//   changes coalesce. While an indeterminate indicator is listed the tile redraws every 0.1 s.
// - An empty list puts the saved icon back. The list holds indicators without owning them; an
//   indicator leaves it when it goes.
// - Missing bar images give painted rectangles; a missing barber image draws nothing.
// - Main thread only.

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/progress/progress_scheduler.h"

class KTProgressIndicator;

class KTProgressIndicatorController {
public:
    struct Tile {
        QImage dockIcon;
        std::function<void(const QImage&)> setIcon;
        std::function<void(std::optional<double>)> setLauncherProgress;
    };
    struct BarImages {
        QImage blueBar;
        QImage greyBar;
        QImage barberBar;
    };

    // The program's controller: the tile is platform::WindowIconProgress, the clock the main run loop's.
    static KTProgressIndicatorController& sharedInstance();

    KTProgressIndicatorController(Tile tile, BarImages images, ProgressScheduler& scheduler);
    ~KTProgressIndicatorController();

    void addProgressIndicator(KTProgressIndicator* indicator);
    void removeProgressIndicator(KTProgressIndicator* indicator);
    void drawProgressIndicators();
    void restoreIcon();
    int numProgressIndicators() const { return static_cast<int>(progressIndicators_.size()); }
    const std::vector<KTProgressIndicator*>& progressIndicators() const { return progressIndicators_; }

    // The tile with one bar per indicator, as drawProgressIndicators() would set it; tells
    // whether any bar was indeterminate.
    QImage composeTile(bool* animating = nullptr);

    // Shared by all indeterminate bars, 32 at first.
    static double& barberOffset();

private:
    void paintDeterminate(class QPainter& painter, const KTProgressIndicator& indicator, double y) const;
    std::optional<double> firstDeterminateFraction() const;

    Tile tile_;
    BarImages images_;
    ProgressScheduler& scheduler_;
    std::vector<KTProgressIndicator*> progressIndicators_;
    double lastSpin_;
};
