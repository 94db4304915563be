#pragma once

// Where the preview panel opens, and the text its place is kept in.
//
// - Its saved frame wins when it lies on a screen at all: it goes to the screen it overlaps most,
//   moved (and, larger than the screen, shrunk) as little as it takes to lie inside its free area.
// - Otherwise it opens beside the main window on the main window's screen (the one holding most of
//   it): right of it when it fits there, else left of it, level with its top; else over it, centred.
//   Either way it is kept inside that screen's free area. Without a main window: the first
//   screen's centre. Without any screen: the frame as it is.
// - Frames are the windows' outer frames in global, y-down coordinates.

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// Room between the main window and the panel beside it.
inline constexpr int kPreviewPanelGap = 12;

// `screens`: the free areas of the screens, the first one the primary.
QRect previewPanelFrame(QSize size, const std::optional<QRect>& saved, const std::optional<QRect>& mainWindow,
                        const std::vector<QRect>& screens);

// "x y width height", and back; none for a text that is not four whole numbers with a size above 0.
QString previewPanelFrameText(const QRect& frame);
std::optional<QRect> previewPanelFrameFromText(const QString& text);
