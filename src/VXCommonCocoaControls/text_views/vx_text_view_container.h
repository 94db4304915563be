#pragma once

// A view that hosts one read-only text view and behaves towards layouts like a label.
//
// - Its size hint is its text measured by its size calculator; a text whose first character's
//   paragraph style wraps (word or character wrapping) is measured at the container's own width
//   once it has one (heightForWidth), every other text at unlimited width, so narrowing the
//   container never makes it taller.
// - `preferredMaxLayoutWidth` caches the width last measured; changes of the text and of the line
//   spacing clear it, a layout at a new width refills it and only then invalidates the geometry.
// - `lineSpacing` goes into every paragraph style of the text (a default style where a run has
//   none); link runs get `linkTextAttributes` on top. The callers style the text themselves.
// - A click on a link asks the delegate (held weakly); without one, or when it answers false, the
//   link opens through the workspace (VXWorkspace::openURL). Without text selection every proposed selection becomes one
//   empty range at 0 (the kit's text view never selects anyway), and links stay clickable.
// - No context menu. `bgColor` fills the container behind the text.
// - The hosted text view fills the container and is made once: subclasses hand theirs to the
//   protected constructor (Qt cannot call an overridden factory from a constructor).
// - Main thread only.

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/controls/text_view.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container_size_calculator.h"
#include "foundation/color.h"
#include "foundation/text/attributed_string.h"

class VXTextViewContainer;

class VXTextViewContainerDelegate {
public:
    virtual ~VXTextViewContainerDelegate() = default;
    // True when the delegate has handled the click.
    virtual bool onVXTextViewContainer(VXTextViewContainer* container, const QUrl& clickedOnLink) = 0;
};

class VXTextViewContainer : public QWidget {
    Q_OBJECT
public:
    // The link look of a new container: the system blue, underlined, the pointing hand.
    static TextAttributes defaultLinkTextAttributes();

    explicit VXTextViewContainer(QWidget* parent = nullptr);
    ~VXTextViewContainer() override;

    const std::optional<Color>& bgColor() const { return bgColor_; }
    void setBgColor(std::optional<Color> color);
    std::weak_ptr<VXTextViewContainerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VXTextViewContainerDelegate> delegate) { delegate_ = std::move(delegate); }

    VXTextView* textView() const { return textView_; }
    VXTextViewContainerSizeCalculator& sizeCalculator() const { return *sizeCalculator_; }

    bool isTextSelectionEnabled() const { return isTextSelectionEnabled_; }
    virtual void disableTextSelection();
    bool usePreferredMaxLayoutWidth() const { return usePreferredMaxLayoutWidth_; }
    std::optional<double> preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }

    std::optional<double> lineSpacing() const { return lineSpacing_; }
    virtual void setLineSpacing(std::optional<double> spacing);
    const AttributedString& text() const { return text_; }
    virtual void setText(AttributedString text);
    const TextAttributes& linkTextAttributes() const { return linkTextAttributes_; }
    void setLinkTextAttributes(TextAttributes attributes);
    bool displaysLinkToolTips() const { return displaysLinkToolTips_; }
    void setDisplaysLinkToolTips(bool on) { displaysLinkToolTips_ = on; }

    // The hosted text view's current text measured at `width`.
    virtual QSizeF textSize(double width) const;
    // Puts the text, with the line spacing and the link look applied, into the text view.
    virtual void applyText();
    // Forgets the measured width and asks the layouts again.
    virtual void invalidateTextSize();

    // What the text view may select of `proposed`.
    std::vector<TextRange> selectionForProposedRanges(const std::vector<TextRange>& proposed) const;
    // The delegate's answer; false without a delegate. A false answer opens the link.
    virtual bool clickedOnLink(const QUrl& link);

    // One layout pass (each resize runs one): refills the measuring width when the text wraps and
    // sizes the text view; a new width invalidates the geometry.
    virtual void layoutContents();
    // Runs a layout pass on the next turn of the event loop, once however often asked.
    void setNeedsLayout();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return usePreferredMaxLayoutWidth_; }
    int heightForWidth(int width) const override;

protected:
    // Hosts `textView` (made by the subclass; the container owns it) instead of a default one.
    VXTextViewContainer(QWidget* parent, VXTextView* textView);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize measuredSize(double width) const;
    void layoutIfNeeded();

    std::optional<Color> bgColor_;
    std::weak_ptr<VXTextViewContainerDelegate> delegate_;
    std::unique_ptr<VXTextViewContainerSizeCalculator> sizeCalculator_;
    VXTextView* textView_;
    bool isTextSelectionEnabled_ = true;
    bool usePreferredMaxLayoutWidth_ = false;
    std::optional<double> preferredMaxLayoutWidth_;
    std::optional<double> lineSpacing_;
    AttributedString text_;
    TextAttributes linkTextAttributes_;
    bool displaysLinkToolTips_ = true;
    bool layoutPending_ = false;
    // The last measurement, by width, until the text changes.
    mutable std::optional<std::pair<double, QSize>> measured_;
};
