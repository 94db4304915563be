#pragma once

// Check boxes: a button with its own picture per state, a button whose title sits in a label
// centred beside its picture, and two check-box shortcuts for any of the kit's buttons.
//
// - VXCheckBox takes its image and alternate image over into a table by state (off 0, on 1,
//   mixed -1) at the first image change or when it wakes (awakeFromNib), and from then on shows
//   the picture of its state itself; its alternate image then always reads none. Before that the
//   button shows its images as any switch does.
// - Its own image changes run under isInnerStateUpdate so that its overrides do not take them
//   for a caller's.
// - VXCheckBoxButtonVerticallyCentered shows its title in a child label placed when it is laid
//   out, on one line truncated at its tail where the button is too narrow; the button's own
//   title is a copy in the clear colour, kept for size and layout.
// - Main thread only.

#include <QPointer>

#include <functional>
#include <map>
#include <string>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "foundation/image.h"

// The unticked box of the lists and dialogs: an outlined square in the look's colours, drawn
// each time it is shown, so it follows a change of the look. 14 x 14 points.
Image uncheckedBoxImage();

class VXCheckBox : public KitButton {
    Q_OBJECT

public:
    explicit VXCheckBox(QWidget* parent = nullptr);

    const std::map<int, Image>& images() const { return images_; }
    void setImages(std::map<int, Image> images) { images_ = std::move(images); }
    bool isInnerStateUpdate() const { return isInnerStateUpdate_; }
    void setIsInnerStateUpdate(bool update) { isInnerStateUpdate_ = update; }

    // Stores (a null image: removes) the picture of a state, after taking the button's over.
    virtual void setImage(const Image& image, int state);
    virtual void captureImages();
    virtual void refreshImage();
    // What an interface file's loading ends with: the pictures are taken over.
    virtual void awakeFromNib();

    void setState(int state) override;
    bool sendAction() override;
    void setImage(Image image) override;
    void setAlternateImage(Image image) override;

protected:
    // Runs `change` with the flag set; skipped while it is already set.
    void underInnerStateUpdate(const std::function<void()>& change);

private:
    std::map<int, Image> images_;
    bool isInnerStateUpdate_ = false;
};

class VXCheckBoxButtonVerticallyCentered : public KitButton {
    Q_OBJECT

public:
    explicit VXCheckBoxButtonVerticallyCentered(QWidget* parent = nullptr);

    AttributedLabel* titleLabel() const { return titleLabel_; }
    virtual void setupTitleLabelIfNeeded();
    // Added to the label's distance from the leading edge.
    virtual double titleLabelLeadingOffset() const { return 0; }
    // Where the label starts: the offset, the wider of the two pictures when the label was made, 4.
    double titleLabelLeading() const { return labelLeading_; }

    void setAttributedTitle(AttributedString title) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitleLabel();

    QPointer<AttributedLabel> titleLabel_;
    double labelLeading_ = 0;
};

// Text whose fixed line heights (minimum or maximum above 0) are cleared, for a label that centres
// it; the text itself when nothing had one.
AttributedString withoutFixedLineHeights(const AttributedString& text);
// The text with every colour, absent ones included, made clear.
AttributedString inClearColor(const AttributedString& text);

// Check-box shortcuts for any of the kit's buttons.
bool checkBoxTicked(const KitButton& button);
// Sets on or off; sends nothing when the state already is that.
void setCheckBoxTicked(KitButton& button, bool ticked);
// Mixed shows as off with the mixed picture; on and off show the off picture with the on picture
// as alternate; any other state changes nothing. Names without an image give none.
void applyWithState(KitButton& button, int state, const std::string& onImage, const std::string& offImage,
                    const std::string& mixedImage,
                    const std::function<Image(const std::string&)>& lookup = namedImage);
