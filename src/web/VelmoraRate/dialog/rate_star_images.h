#pragma once

// The dialog's two star images, drawn here: "star_gold" (lit) and "star_silver" (dark).

#include <QPixmap>
#include <QString>

class RateStarImages {
public:
    static constexpr const char* kGold = "star_gold";
    static constexpr const char* kSilver = "star_silver";

    // A square image of `side` logical pixels at the given pixel ratio; an unknown name gives
    // the silver star.
    static QPixmap image(const QString& name, int side, qreal devicePixelRatio = 1.0);
};
