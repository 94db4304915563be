#pragma once

// The main button of the collection panel: a hover button whose background comes from images per
// state, with its title and a small options arrow shown by MainActionButtonContent laid over it.
//
// - The content is a sibling above the button, made when the button is placed (awakeFromNib) and
//   owned by the button's parent; it follows the button's geometry and visibility. Presses on it
//   outside the options arrow, and the pointer's entering and leaving, go on to the button.
// - The button's own title is drawn in the clear colour: only the content's label shows it.
// - The images "main_action_btn", "_hover", "_click", "_disable", "choose_action_arrow" and
//   "choose_action_arrow_disabled" come from the named-image lookup. Where the bundle has no plate
//   pictures, the button paints the accent plate (button_plates.h) at its own size, rounded and
//   whole at any scale; where it has no arrows, a chevron in the title's colour stands in.
// - Main thread only.

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <string>

#include "VXCocoaPackage/buttons/hover_custom_button.h"

class AttributedLabel;
class MainActionButtonContent;

class MainActionButton : public HoverCustomButton {
    Q_OBJECT

public:
    explicit MainActionButton(QWidget* parent = nullptr);

    MainActionButtonContent* content() const { return content_; }
    void setContent(MainActionButtonContent* content) { content_ = content; }

    // What waking from an interface file does: loads the button, makes the content when the
    // button has a parent, and shows the title and enabled state on it.
    void awakeFromNib();
    void setupContent();
    void applyStandardTypeModifiers();

    void setEnabled(bool enabled) override;
    void setTitle(const std::string& title) override;

    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    CustomButtonStyleModifierRef styleModifier(State state) const override;

    // The named image, else for an arrow its drawn stand-in (a plate has none: it is painted).
    static Image image(const std::string& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateContent();
    void followGeometry();

    QPointer<MainActionButtonContent> content_;
};

class MainActionButtonContent : public QWidget {
    Q_OBJECT

public:
    static constexpr int kOptionsSide = 18;
    static constexpr int kSpacing = 3;
    static constexpr int kTrailingInset = 10;

    explicit MainActionButtonContent(QWidget* parent = nullptr);

    QPushButton* optionsButton() const { return optionsButton_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    // The button that presses outside the options arrow go to (not owned).
    void setTarget(MainActionButton* button) { target_ = button; }

    using QWidget::update;
    virtual void update(bool isEnabled, const std::string& title);
    // The name of the arrow image shown (the state it was last updated in).
    const std::string& arrowImageName() const { return arrowImageName_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setupLayout();

    // First, so that it is empty while the children are made (their events reach event()).
    QPointer<MainActionButton> target_;
    QPushButton* optionsButton_;
    AttributedLabel* titleLabel_;
    std::string arrowImageName_;
};
