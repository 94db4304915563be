#pragma once

// What may be asked of a colour token of any table: its colour. The shared controls package's
// palettes and common colours and the dummy colour conform; the design package's operations take
// any conforming token (by reference or pointer), so tokens of different tables can stand in one
// list. The application's own FigmaColor does not conform.

#include "foundation/color.h"

class FigmaColorToken {
public:
    virtual ~FigmaColorToken() = default;
    // Always a colour.
    virtual Color nsColor() const = 0;

protected:
    FigmaColorToken() = default;
    FigmaColorToken(const FigmaColorToken&) = default;
    FigmaColorToken& operator=(const FigmaColorToken&) = default;
};
