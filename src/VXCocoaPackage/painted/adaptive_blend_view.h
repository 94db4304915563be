#pragma once

// AdaptiveBlendViewControllerContainer: shows the adaptive-blend content, a ColoredView whose
// first child is a visual-effect view, on a clear background.
//
// - The content is built in code (the interface is the kit's own): a ColoredView holding a
//   hidden VisualEffectView. Qt has no desktop materials, so the effect view paints the window
//   colour, translucent.
// - awakeFromNib() puts the content into the container, filling it; a container that is never
//   sent it shows nothing (the same holds for the controller's own awakeFromNib()).
// - oldOSBackgroundColor is only stored: setting it clears the content's background, nothing
//   paints it.

#include <QWidget>

#include <memory>

#include "VXCocoaPackage/painted/colored_view.h"
#include "foundation/color.h"

class VisualEffectView : public QWidget {
    Q_OBJECT

public:
    explicit VisualEffectView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class AdaptiveBlendViewController {
public:
    // The controller with its interface: a ColoredView whose first child is a hidden effect view.
    static std::unique_ptr<AdaptiveBlendViewController> loadFromInterface();
    // The controller of `view` as an interface made it (tests hand in other contents).
    explicit AdaptiveBlendViewController(std::unique_ptr<QWidget> view);
    ~AdaptiveBlendViewController();

    QWidget* view() const { return view_; }
    // Gives the view away to a parent; the controller still answers view().
    QWidget* takeViewInto(QWidget* parent);
    void awakeFromNib();
    const Color& oldOSBackgroundColor() const { return oldOSBackgroundColor_; }
    void setOldOSBackgroundColor(Color color) { oldOSBackgroundColor_ = color; }

private:
    std::unique_ptr<QWidget> owned_;  // until a parent takes the view
    QWidget* view_;
    Color oldOSBackgroundColor_;
};

class AdaptiveBlendViewControllerContainer : public QWidget {
    Q_OBJECT

public:
    explicit AdaptiveBlendViewControllerContainer(QWidget* parent = nullptr);
    ~AdaptiveBlendViewControllerContainer() override;

    void awakeFromNib();
    const Color& oldOSBackgroundColor() const;
    void setOldOSBackgroundColor(Color color);
    AdaptiveBlendViewController& contentController() const { return *contentController_; }

private:
    std::unique_ptr<AdaptiveBlendViewController> contentController_;
};
