#pragma once

// Ready-made bridges for labels that recur on several screens. Each is made once, at its first
// read or write, and shared: a caller that adds a tag to one changes it for every label.

#include <memory>

#include "foundation/text/attributed_string.h"
#include "widgets/styled_text_bridge.h"

class StyledTextBridgePredefined {
public:
    using Bridge = std::shared_ptr<StyledTextBridge>;

    // The default paragraph style without tightening for truncation (a new value each read).
    static ParagraphStyle defaultParagraph();

    static Bridge bottomBarStatusLabel();
    static void setBottomBarStatusLabel(Bridge bridge);
    static Bridge grandAccessStyledTextBridge();
    static void setGrandAccessStyledTextBridge(Bridge bridge);
    static Bridge rateDialogRemindMeLaterBridge();
    static void setRateDialogRemindMeLaterBridge(Bridge bridge);
    static Bridge welcomeScreenLabelUnderTitleStyle();
    static void setWelcomeScreenLabelUnderTitleStyle(Bridge bridge);
    static Bridge welcomeScreenClickConfirmStyle();
    static void setWelcomeScreenClickConfirmStyle(Bridge bridge);
    static Bridge supportedDocumentTypesNameStyle();
    static void setSupportedDocumentTypesNameStyle(Bridge bridge);
};
