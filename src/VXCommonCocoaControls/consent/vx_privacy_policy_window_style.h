#pragma once

// The consent window's per-appearance look: the two buttons' shapes, the accept button's gloss
// and the window's decor image. Pure values; the images are looked up by their users.

#include <QRectF>

#include <optional>
#include <string>

#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"
#include "foundation/text/attributed_string.h"

struct VXPrivacyPolicyWindowStyle {
    struct Button {
        double cornerRadius = 0;
        double borderWidth = 0;
        std::optional<TextShadow> shadow;
    };
    struct Gloss {
        std::string imageName;
        // In the button's coordinates, origin at the top left.
        QRectF frame;
    };

    Button acceptButton;
    Button quitButton;
    std::optional<Gloss> acceptGloss;
    std::optional<std::string> decorImageName;

    static VXPrivacyPolicyWindowStyle style(VXCommonCocoaControlsFigmaAppearance appearance);
    // Offset (0, -1), blur 3.1; black at 0.44 in the dark look, light grey at 0.44 otherwise.
    static TextShadow quitButtonShadow();
};
