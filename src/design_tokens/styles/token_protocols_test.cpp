// The text-style token and applier protocols, with tokens of more than one table.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "design_tokens/styles/dummy_color.h"
#include "design_tokens/styles/figma_text_style_token.h"
#include "design_tokens/styles/mutable_text_style_applier.h"

namespace {

// Two small tables of different types, as the packages' tables would be.
class TitleStyle final : public FigmaTextStyleToken {
public:
    // Returns a reference to a static array, so pointers and references to its tokens stay valid
    // for the whole run; the tests below rely on this.
    static const std::array<TitleStyle, 2>& allCases() {
        static const std::array<TitleStyle, 2> all = {TitleStyle(0), TitleStyle(1)};
        return all;
    }
    // Static storage again: the interface returns a reference, so the data must outlive the call.
    // The index is 0 or 1, the only values allCases() passes.
    const TextStyleData& textStyleData() const override {
        static const std::array<TextStyleData, 2> data = {
            TextStyleData{"SF Pro Text", FigmaFontWeight::bold, 22, -0.26f, 1684, TextStyleData::TextCase::original, 27},
            TextStyleData{"SF Pro Text", FigmaFontWeight::semibold, 24, 0.0f, 1835, TextStyleData::TextCase::original, 32}};
        return data[index_];
    }
    float systemFontKernCorrection() const override { return index_ == 0 ? -0.6466f : -1.1236f; }
    float namedFontKernCorrection() const override { return index_ == 0 ? -0.0141f : 0.0f; }
    std::string_view styleName() const override { return index_ == 0 ? "title_a" : "title_b"; }

private:
    // Private, so new tokens come only from allCases() and the index cannot leave the data array's
    // range.
    explicit TitleStyle(int index) : index_(index) {}
    int index_;
};

class BodyStyle final : public FigmaTextStyleToken {
public:
    // Returns a vector by value where TitleStyle returns a reference to an array, so the concept
    // and namesOf() are tried with both forms.
    static std::vector<BodyStyle> allCases() { return {BodyStyle()}; }
    const TextStyleData& textStyleData() const override {
        // Leaves the text case absent, unlike the titles, so a test can tell "none" from
        // "original".
        static const TextStyleData data{"SF Pro Text", FigmaFontWeight::regular, 11, 0.06f, 815, std::nullopt, 13};
        return data;
    }
    float systemFontKernCorrection() const override { return 0; }
    float namedFontKernCorrection() const override { return -0.0052f; }
    std::string_view styleName() const override { return "body"; }
};

// Has no list of its tokens.
class Unlisted final : public FigmaTextStyleToken {
public:
    // The BodyStyle is a temporary, but the reference it returns points to a function's static
    // data and so stays valid.
    const TextStyleData& textStyleData() const override { return BodyStyle().textStyleData(); }
    float systemFontKernCorrection() const override { return 0; }
    float namedFontKernCorrection() const override { return 0; }
    std::string_view styleName() const override { return "unlisted"; }
};

// Checked when the file is compiled: a table may return its tokens in different containers.
static_assert(FigmaTextStyleTokenTable<TitleStyle>);
static_assert(FigmaTextStyleTokenTable<BodyStyle>);
// Being a token is not enough; the type must also list its tokens. The interface itself is refused
// on the next line as well.
static_assert(!FigmaTextStyleTokenTable<Unlisted>);
static_assert(!FigmaTextStyleTokenTable<FigmaTextStyleToken>);

// Walks any table as the design package's operations do.
template <FigmaTextStyleTokenTable Table>
std::vector<std::string> namesOf() {
    // Names are copied into strings, so the result does not depend on tokens that go away. The
    // range loop keeps a container returned by value alive until it ends.
    std::vector<std::string> names;
    for (const Table& token : Table::allCases()) names.emplace_back(token.styleName());
    return names;
}

// Writes down what each call reached, as a bridge would apply it.
class RecordingApplier final : public MutableTextStyleApplier {
public:
    // One string per call, in call order.
    std::vector<std::string> calls;

    MutableTextStyleApplier& withTextStyle(const std::string& tag, const FigmaTextStyleToken& figmaStyle,
                                           const FigmaColorToken& figmaColor, ParagraphStyle::Alignment alignment,
                                           ParagraphStyle::LineBreakMode lineBreakMode,
                                           std::optional<float> kern) override {
        // Fields are joined by colons: tag, style name, the colour's light alpha, alignment,
        // line-break mode and kern. An absent kern is written as "none", so it cannot be taken for
        // 0.
        calls.push_back(tag + ":" + std::string(figmaStyle.styleName()) + ":" +
                        std::to_string(figmaColor.nsColor().light().alpha) + ":" +
                        std::to_string(static_cast<int>(alignment)) + ":" +
                        std::to_string(static_cast<int>(lineBreakMode)) + ":" +
                        (kern ? std::to_string(*kern) : "none"));
        // Returning the receiver, not a copy, lets a chain record all its calls in one list.
        return *this;
    }
    MutableTextStyleApplier& withLink(const QUrl& url, const std::string& tag) override {
        calls.push_back(tag + ":" + url.toString().toStdString());
        return *this;
    }
};

// Its alpha of 1 sets it apart from DummyColor, whose light alpha is expected to be 0, so the
// record shows which colour arrived.
class OpaqueRed final : public FigmaColorToken {
public:
    Color nsColor() const override { return Color(1, 0, 0); }
};

}  // namespace

// Mixes tokens of two tables in one chain, with and without a kern, and ends it with a link.
TEST(MutableTextStyleApplier, CallsChainOnTheReceiverAndReachEachTokensOwnAnswer) {
    RecordingApplier applier;
    MutableTextStyleApplier& chained =
        applier
            .withTextStyle("", TitleStyle::allCases()[1], DummyColor(), ParagraphStyle::Alignment::center,
                           ParagraphStyle::LineBreakMode::byTruncatingTail, std::nullopt)
            .withTextStyle("b", BodyStyle(), OpaqueRed(), ParagraphStyle::Alignment::natural,
                           ParagraphStyle::LineBreakMode::byWordWrapping, 0.5f)
            .withLink(QUrl("https://example.com/terms"), "link");
    EXPECT_EQ(&chained, &applier);
    // The enum values are compared as integers: center is 1 and byTruncatingTail 4, natural is 4
    // and byWordWrapping 0. Renumbering either enum breaks this line. The first entry starts with
    // a colon because its tag is empty.
    EXPECT_EQ(applier.calls, (std::vector<std::string>{":title_b:0.000000:1:4:none", "b:body:1.000000:4:0:0.500000",
                                                        "link:https://example.com/terms"}));
}

TEST(FigmaTextStyleToken, TokensOfDifferentTablesStandInOneListAndAnswerForThemselves) {
    const TitleStyle& title = TitleStyle::allCases()[0];
    const BodyStyle body;
    // The title pointers lead into the static array. The body needs the local object above, since
    // BodyStyle::allCases() returns a vector that would be gone after the statement.
    const std::vector<const FigmaTextStyleToken*> tokens = {&title, &body, &TitleStyle::allCases()[1]};

    std::vector<std::string> names;
    std::vector<float> kerns, systemCorrections, namedCorrections;
    for (const FigmaTextStyleToken* token : tokens) {
        names.emplace_back(token->styleName());
        // 99 marks a missing kern; a fallback of 0 would hide the difference from title_b, whose
        // kern is present and 0.
        kerns.push_back(token->textStyleData().kern.value_or(99));
        systemCorrections.push_back(token->systemFontKernCorrection());
        namedCorrections.push_back(token->namedFontKernCorrection());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"title_a", "body", "title_b"}));
    // Exact comparison works because the values are only copied, never calculated with.
    EXPECT_EQ(kerns, (std::vector<float>{-0.26f, 0.06f, 0.0f}));
    EXPECT_EQ(systemCorrections, (std::vector<float>{-0.6466f, 0.0f, -1.1236f}));
    EXPECT_EQ(namedCorrections, (std::vector<float>{-0.0141f, -0.0052f, 0.0f}));
    EXPECT_EQ(tokens[2]->textStyleData().lineHeight, 32);
    EXPECT_EQ(tokens[1]->textStyleData().textCase, std::nullopt);
}

// The order matters to whatever prints or walks a table, so it is compared as a list and not as a
// set.
TEST(FigmaTextStyleToken, ATableListsItsTokensInDeclarationOrder) {
    EXPECT_EQ(namesOf<TitleStyle>(), (std::vector<std::string>{"title_a", "title_b"}));
    EXPECT_EQ(namesOf<BodyStyle>(), std::vector<std::string>{"body"});
}
