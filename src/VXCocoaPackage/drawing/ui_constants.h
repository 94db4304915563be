#pragma once

// Sizes several screens share: fixed layout values in points (ORXUIConstants) and the design's
// corner radii (FigmaNumbers).

enum class FigmaNumbers { cornerRadiusSmall, cornerRadiusLarge, cornerRadiusMedium };

constexpr double figmaValue(FigmaNumbers number) {
    switch (number) {
        case FigmaNumbers::cornerRadiusSmall: return 8.0;
        case FigmaNumbers::cornerRadiusLarge: return 24.0;
        case FigmaNumbers::cornerRadiusMedium: return 18.0;
    }
    return 0;
}

struct ORXUIConstants {
    static constexpr double alertCornerRadius = 12.0;
    static constexpr double popupHeaderHeight = 48.0;
    static constexpr double popupCornerRadius = 12.0;
    static constexpr double diagramMinWidth = 300.0;
    static constexpr double previewMinWidth = 280.0;
    static constexpr double outlineColumnMinWidth = 257.0;
};
