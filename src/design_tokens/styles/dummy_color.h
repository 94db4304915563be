#pragma once

// A colour token whose colour is always the clear colour (transparent black). Passed where an
// operation needs a colour token but only the resulting kern matters.

#include "design_tokens/styles/figma_color_token.h"

class DummyColor final : public FigmaColorToken {
public:
    DummyColor() = default;
    Color nsColor() const override;
};
