#pragma once

// The graphics context the kit draws into: a QPainter with a stack of saved states that also
// holds the font-smoothing switches.
//
// - A view's paint opens one (ViewPaint below) and makes it the thread's current context until
//   the paint ends; code that draws "into the current context" asks current() and draws nothing
//   when there is none.
// - save/restore pair up like the painter's; a restore without a save does nothing.
// - Text drawn while either smoothing switch is off uses QFont::NoSubpixelAntialias (on Linux
//   the difference is slight: grey-scale instead of sub-pixel edges).
// - drawWithDisabledFontSmoothing keeps no flag of its own: it saves, switches both off, runs the
//   block and restores, so brackets nest and whatever the block changed is undone.
// - The state operations are virtual so that a test can record them. Main thread only.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

class GraphicsContext {
public:
    explicit GraphicsContext(QPainter* painter);
    virtual ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The innermost context made current on this thread, or none.
    static GraphicsContext* current();

    QPainter* painter() const { return painter_; }

    virtual void saveGraphicsState();
    virtual void restoreGraphicsState();
    virtual void setShouldSmoothFonts(bool on);
    virtual void setAllowsFontSmoothing(bool on);

    bool shouldSmoothFonts() const { return state_.shouldSmooth; }
    bool allowsFontSmoothing() const { return state_.allowsSmoothing; }
    // `font` as text must be drawn under the current state.
    QFont textFont(QFont font) const;
    // Draws `text` with the painter's font under the current smoothing state; the rectangle the
    // text covers.
    virtual QRectF drawText(const QRectF& rect, int flags, const QString& text);

    // Device pixels per logical pixel (paint_scale.h); none without a painter.
    std::optional<double> userToDeviceScale() const;

    template <class Block>
    void drawWithDisabledFontSmoothing(Block&& block) {
        saveGraphicsState();
        setShouldSmoothFonts(false);
        setAllowsFontSmoothing(false);
        std::forward<Block>(block)();
        restoreGraphicsState();
    }

private:
    struct State {
        bool shouldSmooth = true;
        bool allowsSmoothing = true;
    };
    QPainter* painter_;
    State state_;
    std::vector<State> saved_;
};

// Makes `context` the thread's current one until it goes; the previous one comes back then.
class ScopedCurrentContext {
public:
    explicit ScopedCurrentContext(GraphicsContext* context);
    ~ScopedCurrentContext();
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;

private:
    GraphicsContext* previous_;
};

// What a view's paintEvent opens: a painter on the widget, antialiased, as the current context.
// With `yUp` the painter is flipped once (flip.h) so that the kit's y-up geometry draws as is.
class ViewPaint {
public:
    explicit ViewPaint(QWidget* widget, bool yUp = true);
    QPainter& painter() { return painter_; }
    GraphicsContext& context() { return context_; }

private:
    QPainter painter_;
    GraphicsContext context_;
    ScopedCurrentContext current_;
};
