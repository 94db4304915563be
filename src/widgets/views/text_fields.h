#pragma once

// Text fields named by the window descriptions and the preview pane.
//
// - MultilineWordWrapTextField: a label that wraps words over several lines; nothing more.
// - ClickableTextField: tells its delegate of each mouse press (a double click tells it twice),
//   before the label's own handling, which then runs as for any label. The delegate is held
//   weakly by whoever sets it: it must outlive the field or be cleared.

#include <QLabel>

class MultilineWordWrapTextField : public QLabel {
    Q_OBJECT

public:
    explicit MultilineWordWrapTextField(QWidget* parent = nullptr);
};

class ClickableTextField;

class ClickableTextFieldDelegate {
public:
    virtual ~ClickableTextFieldDelegate() = default;
    virtual void clickableTextFieldClicked(ClickableTextField* field) = 0;
};

class ClickableTextField : public QLabel {
    Q_OBJECT

public:
    explicit ClickableTextField(QWidget* parent = nullptr);
    ClickableTextFieldDelegate* clickDelegate() const { return clickDelegate_; }
    void setClickDelegate(ClickableTextFieldDelegate* delegate) { clickDelegate_ = delegate; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt delivers the second press of a double click as a double-click event.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The label's own press handling.
    virtual void inheritedMousePress(QMouseEvent* event);

private:
    ClickableTextFieldDelegate* clickDelegate_ = nullptr;
};
