#pragma once

// A text-view container hosting the kit's decorative text view (tagged runs drawn on boxes).
//
// - Tag styles and the inset pass through to the text view; they show at the next refresh,
//   which every layout pass runs after the base's layout.
// - The container's text is the tagged source: setting it replaces the text view's cached tagged
//   text, so the next refresh starts from the new one.
// - A refresh that changes what the text view shows (markers taken out) asks the layouts again.

#include <string>

#include "VXCocoaPackage/controls/decorative_text_view.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"

class VXDecorativeTextViewContainer : public VXTextViewContainer {
    Q_OBJECT
public:
    explicit VXDecorativeTextViewContainer(QWidget* parent = nullptr);

    // None when the hosted text view is not a decorative one.
    VXDecorativeTextView* decorativeTextView() const;

    virtual void setStyle(const VXDecorativeTextViewTagStyle& style, const std::string& tag);
    virtual void setTextContainerInset(const QSizeF& inset);
    virtual void refreshDecorations();

    void applyText() override;
    void layoutContents() override;
};
