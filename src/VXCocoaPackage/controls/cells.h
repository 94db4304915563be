#pragma once

// Cells: painting strategies that a control calls from its paintEvent, inside a ViewPaint
// (graphics_context.h) on an unflipped painter. They draw into the current graphics context
// and draw nothing without one. These are the plain cells; unsmoothable_cells.h brackets them.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

#include "foundation/color.h"
#include "foundation/image.h"

class QWidget;

class ButtonCell {
public:
    virtual ~ButtonCell() = default;
    QFont font;
    Color textColor{0, 0, 0};

    // Draws `title` centred in `frame`; the rectangle the text covers (zero without a context).
    virtual QRectF drawTitle(const QString& title, const QRectF& frame, QWidget* controlView);
    // Draws `image` fitted into `frame`, keeping its proportions.
    virtual void drawImage(const Image& image, const QRectF& frame, QWidget* controlView);
};

class TextFieldCell {
public:
    virtual ~TextFieldCell() = default;
    QString stringValue;
    QFont font;
    Color textColor{0, 0, 0};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    // Draws the text in `frame`, elided at its end when it is too long.
    virtual void drawInteriorWithFrame(const QRectF& frame, QWidget* controlView);
};

class PathCell {
public:
    virtual ~PathCell() = default;
    QStringList pathComponents;
    QFont font;
    Color textColor{0, 0, 0};

    // Draws the components left to right with a chevron between them, elided in the middle.
    virtual void drawInteriorWithFrame(const QRectF& frame, QWidget* controlView);
};
