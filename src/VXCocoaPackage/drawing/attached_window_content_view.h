#pragma once

// AttachedWindowContentView: the background of a window attached by an arrow. The window hands
// its outline (y-up) as a closure; the view fills it and draws the border inside it, so that
// only the inner half of the stroke shows: a border width of 2 shows 1 point.
//
// - Without a closure, or when it gives no path, nothing is drawn. A width of 0 draws no border.
// - The image is rebuilt on every paint; nothing is cached.
// - applyWindowShadow() gives it the attached window's shadow, painted around the outline
//   (so leave it room inside its bounds).

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <optional>

#include "foundation/color.h"

class AttachedWindowContentView : public QWidget {
    Q_OBJECT

public:
    using PathCreator = std::function<std::optional<QPainterPath>()>;

    explicit AttachedWindowContentView(QWidget* parent = nullptr);

    const Color& bgColor() const { return bgColor_; }
    void setBgColor(const Color& color) { bgColor_ = color; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    const PathCreator& backgroundPathCreator() const { return backgroundPathCreator_; }
    void setBackgroundPathCreator(PathCreator creator) { backgroundPathCreator_ = std::move(creator); }

    void updateWith(const Color& bgColor, const Color& borderColor, double borderWidth);
    // The background at the bounds' size (device pixel ratio `ratio`), or none.
    std::optional<QImage> makeBackgroundImage(double ratio = 1) const;
    void applyWindowShadow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color bgColor_;
    Color borderColor_;
    double borderWidth_ = 0;
    PathCreator backgroundPathCreator_;
    bool shadow_ = false;
};
