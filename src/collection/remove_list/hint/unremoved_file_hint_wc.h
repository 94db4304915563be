#pragma once

// The hint window of an item that stayed in the remove list (or carries a warning): a small
// bubble with the message and a close button whose arrow points at the item's status mark.
//
// - The window is a frameless, translucent bubble (shaped to it where translucent windows
//   are not blended, outline_shape.h) that takes neither the pointer nor the focus:
//   a press anywhere else in the program closes it at once, without the fade, and still reaches
//   what it pressed; so does the program losing the focus. Escape closes it and goes no further.
// - It stays inside the screen's free area; its arrow moves along the edge to stay over the mark.
// - It shows whatever text the owner gives; trailing line feeds go, and the width is 250 or 440.
// - Placement waits 100 ms on a timer for the window's layout to settle, rather than running the
//   event loop inside the call; a show asked for meanwhile replaces the waiting one.
// - It fades in over 0.3 s from where its opacity stands (shown again, it only moves), and out over
//   0.2 s when closed; a second close during the fade is ignored and its callback never runs.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/owned_view.h"
#include "collection/remove_list/hint/unremoved_file_hint_placement.h"

class AttributedLabel;
class HoverCustomButton;
class QPropertyAnimation;
class QTimer;

class UnremovedFileHintWCBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit UnremovedFileHintWCBackgroundView(QWidget* parent = nullptr);
    PrefferedHintDirection direction() const { return direction_; }
    // `arrowX`: the middle of the arrow along the view's width (none: the view's middle).
    void setDirection(PrefferedHintDirection direction, std::optional<int> arrowX = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PrefferedHintDirection direction_ = PrefferedHintDirection::hintTop;
    std::optional<int> arrowX_;
};

class UnremovedFileHintTriangle : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 8;
    static constexpr int height = 4;

    // Placed on the content's lower edge (above) or upper edge (below), its middle at `middleX`
    // (none: the middle of the edge).
    UnremovedFileHintTriangle(PrefferedHintDirection direction, const QRect& contentBounds, QWidget* parent = nullptr,
                              std::optional<int> middleX = std::nullopt);
    std::optional<PrefferedHintDirection> direction() const { return direction_; }

    void setColor(const QColor& color);
    void setBorderWidth(double width);
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PrefferedHintDirection> direction_;
    QColor color_ = Qt::transparent;
    double borderWidth_ = 0;
    QColor borderColor_ = Qt::transparent;
};

class UnremovedFileHintWC : public QObject {
    Q_OBJECT
public:
    static constexpr int placementDelayMs = 100;
    static constexpr int fadeInMs = 300;
    static constexpr int fadeOutMs = 200;

    UnremovedFileHintWC();
    ~UnremovedFileHintWC() override;

    QWidget* window() const { return window_; }
    AttributedLabel* descriptionTextField() const { return descriptionTextField_; }
    HoverCustomButton* closeBtn() const { return closeBtn_; }
    UnremovedFileHintWCBackgroundView* backgroundView() const { return backgroundView_; }
    UnremovedFileHintTriangle* triangle() const { return triangle_; }
    PrefferedHintDirection direction() const { return direction_; }
    bool isClosing() const { return isClosing_; }
    int descriptionWidth() const;
    // The screen placement asks; tests give a fake one. None: the screen at the anchor.
    void setScreenForTesting(std::optional<HintScreen> screen) { screenForTesting_ = std::move(screen); }

    void show(QWidget* relativeTo, const QString& message);
    void show(const QString& message, QPoint anchor);
    void setDescription(const QString& message);
    void close(std::function<void()> completion = {});
    void hide() { close(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Without the fade; the close block of a fade under way never runs.
    void closeAtOnce();
    void place(QPoint anchor);
    // From the window's opacity now; replaces a fade under way.
    void fadeTo(double opacity, int durationMs, std::function<void()> done);
    std::optional<HintScreen> screenAt(QPoint anchor) const;

    OwnedView<QWidget> window_;
    AttributedLabel* descriptionTextField_ = nullptr;
    HoverCustomButton* closeBtn_ = nullptr;
    UnremovedFileHintWCBackgroundView* backgroundView_ = nullptr;
    QWidget* contentView_ = nullptr;
    UnremovedFileHintTriangle* triangle_ = nullptr;
    QTimer* placementTimer_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    QPoint pendingAnchor_;
    PrefferedHintDirection direction_ = PrefferedHintDirection::hintTop;
    bool isClosing_ = false;
    std::optional<HintScreen> screenForTesting_;
};
