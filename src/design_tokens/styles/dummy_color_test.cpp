/*
 * Checks that the dummy token gives transparent black on repeated calls and from separate
 * instances, and that it can share a list of base pointers with another token type.
 */
#include "design_tokens/styles/dummy_color.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A token of another table, to stand beside the dummy colour.
class RedToken final : public FigmaColorToken {
public:
    Color nsColor() const override { return Color(1, 0, 0); }
};

}  // namespace

TEST(DummyColor, IsTheClearColourEveryTime) {
    const DummyColor dummy;
    EXPECT_EQ(dummy.nsColor(), Color(0, 0, 0, 0));
    // Zero alpha is what tells the clear colour from opaque black.
    EXPECT_EQ(dummy.nsColor().light().alpha, 0.0);
    EXPECT_EQ(dummy.nsColor(), dummy.nsColor());
    EXPECT_EQ(DummyColor().nsColor(), dummy.nsColor());
    EXPECT_FALSE(dummy.nsColor().isDynamic());
}

TEST(FigmaColorToken, TokensOfDifferentTypesStandInOneList) {
    const DummyColor dummy;
    const RedToken red;
    const std::vector<const FigmaColorToken*> tokens = {&red, &dummy, &red};
    std::vector<Color> colors;
    for (const FigmaColorToken* token : tokens) colors.push_back(token->nsColor());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(colors, (std::vector<Color>{Color(1, 0, 0), Color(0, 0, 0, 0), Color(1, 0, 0)}));
}
