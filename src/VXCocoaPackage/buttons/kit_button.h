#pragma once

// The kit's platform button (what the toolkit's push button and its cell are elsewhere): a
// self-painting QAbstractButton with a title (plain and attributed), an image and an alternate
// image placed by an image position, a state (off, on, mixed) and a cell that lays out and draws.
//
// - Geometry is y-up (flip.h): the cell's rectangles have their origin at the bottom left of the
//   bounds and are flipped once, where the cell draws.
// - A toggle or switch button flips its state on a click inside its own handling, not through
//   setState, and then sends its action (sendAction, overridable).
// - While the widget is disabled the cell is handed a dimmed copy of the title, as the toolkit
//   does; the cell still sees the real one through attributedTitle().
// - It takes the focus by Tab and by a click; Space and Return press it while it has the focus,
//   ahead of the window's own shortcuts for those keys (the kit's one rule, plumbing/press_keys.h).
// - Main thread only.

#include <QAbstractButton>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>

#include "foundation/image.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/font.h"

class KitButton;

namespace control_state {
inline constexpr int mixed = -1;
inline constexpr int off = 0;
inline constexpr int on = 1;
}  // namespace control_state

// The toolkit's image positions, by raw value.
enum class ImagePosition {
    noImage = 0,
    imageOnly = 1,
    imageLeft = 2,
    imageRight = 3,
    imageBelow = 4,
    imageAbove = 5,
    imageOverlaps = 6,
    imageLeading = 7,
    imageTrailing = 8,
};

// Lays out and draws a button's picture and title. Frames are y-up in the control's bounds.
class KitButtonCell {
public:
    virtual ~KitButtonCell() = default;

    KitButton* controlView() const { return controlView_; }
    void setControlView(KitButton* view) { controlView_ = view; }
    // The control's own enabled state and title (enabled and empty without a control).
    bool isEnabled() const;
    AttributedString attributedTitle() const;

    virtual QRectF imageRectForBounds(const QRectF& bounds) const;
    virtual QRectF titleRectForBounds(const QRectF& bounds) const;
    // Draws the image fitted into `frame`; nothing without a current graphics context.
    virtual void drawImage(const Image& image, const QRectF& frame, KitButton* controlView);
    // Draws `title` vertically centred in `frame`, aligned by its paragraph style; the rectangle it
    // covers (zero without a current graphics context).
    virtual QRectF drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView);

private:
    KitButton* controlView_ = nullptr;
};

// The cell whose title is drawn with font smoothing off.
class KitUnsmoothableButtonCell : public KitButtonCell {
public:
    QRectF drawTitle(const AttributedString& title, const QRectF& frame, KitButton* controlView) override;
};

// Where a picture of `imageSize` and a title of `titleSize` go in `bounds` (y-up) for an image
// position; `leftAligned` puts the group at the leading edge instead of the centre. The title's
// rectangle is as high as the bounds; a missing part has an empty rectangle.
struct KitButtonLayout {
    QRectF image;
    QRectF title;
};
KitButtonLayout kitButtonLayout(const QRectF& bounds, std::optional<QSizeF> imageSize, QSizeF titleSize,
                                ImagePosition position, bool leftAligned);

// The title's width beyond its text: the cell's padding on either side.
inline constexpr double kTitlePadding = 2;

class KitButton : public QAbstractButton {
    Q_OBJECT

public:
    // A push button never shows its alternate look; a momentary-change one shows it while it is held
    // down; toggles and switches while they are on.
    enum class ButtonType { momentaryPushIn, momentaryChange, toggle, switchButton };

    explicit KitButton(QWidget* parent = nullptr);
    ~KitButton() override;

    virtual std::string title() const;
    virtual void setTitle(const std::string& title);
    // Without an attributed title set, the plain title in the button's font.
    virtual AttributedString attributedTitle() const;
    virtual void setAttributedTitle(AttributedString title);
    AttributedString attributedAlternateTitle() const;
    void setAttributedAlternateTitle(std::optional<AttributedString> title);

    virtual Image image() const { return image_; }
    virtual void setImage(Image image);
    virtual Image alternateImage() const { return alternateImage_; }
    virtual void setAlternateImage(Image image);
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition position);

    const std::optional<Font>& kitFont() const { return font_; }
    void setKitFont(std::optional<Font> font);
    ParagraphStyle::Alignment alignment() const { return alignment_; }
    void setAlignment(ParagraphStyle::Alignment alignment);
    ParagraphStyle::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(ParagraphStyle::LineBreakMode mode);

    ButtonType buttonType() const { return buttonType_; }
    void setButtonType(ButtonType type) { buttonType_ = type; }
    virtual int state() const { return state_; }
    virtual void setState(int state);
    // Sends the button's action (actionSent); true when it was sent.
    virtual bool sendAction();

    // The enabled state as the button's own logic sees it; here the widget's. Subclasses that keep
    // their own flag override both.
    virtual bool isEnabled() const { return QWidget::isEnabled(); }
    virtual void setEnabled(bool enabled) { QWidget::setEnabled(enabled); }

    KitButtonCell* cell() const { return cell_.get(); }
    void setCell(std::unique_ptr<KitButtonCell> cell);

    QSize sizeHint() const override;
    // The title's text size (without the cell's padding) that the layout reserves, and the indents
    // within it that the text keeps clear of.
    virtual QSizeF titleContentSize() const;
    virtual QMarginsF titleIndents() const { return {}; }
    // Whether the alternate title and image show now.
    bool showsAlternate() const;

signals:
    void actionSent();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Painted behind the picture and the title, in y-up coordinates of the bounds.
    virtual void drawBackground(const QRectF& rect);
    // The opacity the whole button paints with.
    virtual double paintOpacity() const { return 1; }
    // Sets the state without the overridable setter (a click does so).
    void setStateSilently(int state) { state_ = state; }
    void titleOrLookChanged();

private:
    void clicked_();

    std::string title_;
    std::optional<AttributedString> attributedTitle_;
    std::optional<AttributedString> attributedAlternateTitle_;
    Image image_;
    Image alternateImage_;
    ImagePosition imagePosition_ = ImagePosition::imageLeft;
    std::optional<Font> font_;
    ParagraphStyle::Alignment alignment_ = ParagraphStyle::Alignment::center;
    ParagraphStyle::LineBreakMode lineBreakMode_ = ParagraphStyle::LineBreakMode::byTruncatingTail;
    ButtonType buttonType_ = ButtonType::momentaryPushIn;
    int state_ = control_state::off;
    std::unique_ptr<KitButtonCell> cell_;
};

// A dimmed copy of a title, as the toolkit hands a disabled button's cell: every colour at half
// its alpha, text without a colour in grey.
AttributedString dimmedTitle(const AttributedString& title);
// The size the attributed title covers on one line per paragraph.
QSizeF attributedTitleSize(const AttributedString& title, const QFont& fallbackFont);
