#pragma once

// Where the news and tools windows go, in y-up screen coordinates (screen_frames.h), as pure
// functions: the default place beside the main window, the saved place's text and its reading,
// and a position's anchor.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

// Right of the main window (20 pt between, tops aligned) when the visible frame has room there;
// else 20 pt inside the visible frame's right edge with the top 20 pt above the main window's,
// lowered to stay below the visible frame's top. Empty frames stand for missing ones.
QPointF promoWindowDefaultOrigin(const QRectF& visibleFrame, const QRectF& mainWindowFrame, const QSizeF& size);

// The saved text: the screen's visible size and the window's frame, "{w, h}:{{x, y}, {w, h}}".
std::string promoWindowSavedText(const QSizeF& screenSize, const QRectF& frame);
// "{w, h}" and "{{x, y}, {w, h}}" with decimal numbers; none for anything else.
std::optional<QSizeF> promoSizeFromString(const std::string& text);
std::optional<QRectF> promoRectFromString(const std::string& text);

struct PromoSavedFrame {
    std::optional<QRectF> frame;  // none: go to the default place
    bool remove = false;          // the text is junk or of another screen size
};
// Reads a saved text against the size of the screen the window would go on.
PromoSavedFrame promoReadSavedFrame(const std::optional<std::string>& text, const QSizeF& screenSize);

// The origin that puts the anchor point of a window of `size` (0..1 of its size, from its bottom
// left) at `position`.
QPointF promoAnchoredOrigin(const QPointF& position, const QSizeF& size, const QPointF& anchor);
