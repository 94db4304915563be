#pragma once

// Masked views: content drawn in a default colour and, inside the frame of another view (the
// mask view), in a masked colour. The mask's frame is followed as it moves or is resized.
//
// - VXMaskViewObserver watches one mask view at a time (an event filter on its moves and
//   resizes) and reports its frame in the owner's coordinates: at once when it is registered,
//   then on every change. A mask view without a parent, or a gone owner, gives no report.
// - The masked views set themselves as owner when they are made, so they follow their mask view
//   from the start; their own resize updates the rectangle as well.
// - A zero mask rectangle (the start) draws everything in the default colour.

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "foundation/color.h"

class VXMaskViewObserver : public QObject {
    Q_OBJECT

public:
    explicit VXMaskViewObserver(QObject* parent = nullptr);
    ~VXMaskViewObserver() override;

    QWidget* maskView() const { return maskView_; }
    // Stops watching the previous mask view and starts on `view` (none: stops).
    void setMaskView(QWidget* view);
    QWidget* ownerView() const { return ownerView_; }
    void setOwnerView(QWidget* owner) { ownerView_ = owner; }
    void setOnMaskFrameChanged(std::function<void(const QRect&)> handler) { onMaskFrameChanged_ = std::move(handler); }

    // The mask view's frame in the owner's coordinates; none without owner or parent.
    std::optional<QRect> maskFrameInOwner() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();
    QPointer<QWidget> maskView_;
    QPointer<QWidget> ownerView_;
    std::function<void(const QRect&)> onMaskFrameChanged_;
};

// What both masked views hold: the colours, the rectangle and the observer.
class VXMaskedView {
public:
    explicit VXMaskedView(QWidget* self);
    virtual ~VXMaskedView();

    const Color& defaultColor() const { return defaultColor_; }
    void setDefaultColor(Color color);
    const Color& maskedColor() const { return maskedColor_; }
    void setMaskedColor(Color color);
    QWidget* maskView() const { return maskObserver_.maskView(); }
    void setMaskView(QWidget* view) { maskObserver_.setMaskView(view); }
    QRect maskRect() const { return maskRect_; }
    void setMaskRect(QRect rect);

protected:
    // Runs `draw` with the default colour clipped to the bounds less the mask rectangle, then with
    // the masked colour clipped to the mask rectangle; each between a save and a restore.
    void paintInBothColours(QPainter& painter, const std::function<void(const QColor&)>& draw) const;
    // What the view's resize runs: the rectangle from the mask view's current frame.
    void followMaskView();

private:
    QWidget* self_;
    Color defaultColor_{0, 0, 0, 0};
    Color maskedColor_{0, 0, 0, 0};
    QRect maskRect_;
    VXMaskViewObserver maskObserver_;
};
