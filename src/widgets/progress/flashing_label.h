#pragma once

// The remove list's pulsing status line: one centred line naming the running operation, whose
// opacity fades from 1 to 0 in 1 s and back in 1 s, for ever.
//
// - configureWith() takes the operation's raw value (0 to 4; anything else is ignored). The same
//   state again leaves a running pulse alone; a new state restarts it; `none` empties the text
//   and hides the label. A new label is in `none` and keeps the visibility it was given.
// - Text style "footnote2", colour token 774 for the current look, drawn without subpixel
//   antialiasing. Main thread only.

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

enum class DoCollectionCurrentOperationState { none = 0, moving = 1, removing = 2, copying = 3, freeingUp = 4 };

std::optional<DoCollectionCurrentOperationState> operationStateFromRaw(long long raw);

class FlashingLabel : public QWidget {
    Q_OBJECT

public:
    explicit FlashingLabel(QWidget* parent = nullptr);

    void configureWith(long long rawState);
    DoCollectionCurrentOperationState currentState() const { return currentState_; }
    const QString& stringValue() const { return stringValue_; }
    void setStringValue(const QString& text);
    void startAnimation();
    void stopAnimation();

    // The pulse: the text's opacity, 1 to 0 and back over 2 s.
    const QVariantAnimation& opacityAnimation() const { return opacity_; }
    QFont textFont() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    DoCollectionCurrentOperationState currentState_ = DoCollectionCurrentOperationState::none;
    QString stringValue_;
    QVariantAnimation opacity_;
};
