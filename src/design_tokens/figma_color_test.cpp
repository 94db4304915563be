/*
 * Checks the colour tokens from three sides: the table itself, the lookup that turns a token into
 * a colour, and the colour catalogue of the built application. The table tests walk allTokens(),
 * which relies on fromRaw() for its end, and find single tokens through named(). The lookup tests
 * put a catalogue of their own into the main bundle through ScopedMainCatalog, so the result does
 * not hang on the real one; that catalogue and the cache of parsed texts are state shared by the
 * whole process. The last two tests read Colors.json and compare its light and dark looks.
 */
#include "design_tokens/figma_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/color_catalog.h"
#include "platform/bundle.h"

namespace {

struct Row {
    FigmaColor::RawValue raw;
    const char* name;
    const char* fallback;
};

// The fallbacks that the views rely on, as the design gives them.
const std::vector<Row> kViewFallbacks = {
    {536, "bg_1_gradientcomponent0", "073254FF"},
    {537, "bg_1_gradientcomponent1", "073254FF"},
    {565, "orx_fill_gradientcomponent0", "FFFFFFFF"},
    {566, "orx_fill_gradientcomponent1", "FFFFFFFF"},
    {569, "homefolder_bg_1_gradientcomponent0", "001A1936"},
    {570, "homefolder_bg_1_gradientcomponent1", "001A1936"},
    {603, "leftsidebar_bg_1_gradientcomponent0", "0A4B74FF"},
    {604, "leftsidebar_bg_1_gradientcomponent1", "023151FF"},
    {625, "text_1", "7899B4FF"},
    {634, "text_callout__56percents_", "E1EBF58F"},
    {641, "var_app_stroke", "2965A259"},
    {645, "var_breadcrumbs_bg", "06223CFF"},
    {647, "var_breadcrumbs_stroke", "021327FF"},
    {648, "var_breadcrumbs_txt", "5C7B93FF"},
    {654, "var_buttons_about_txt", "FFFFFFFF"},
    {662, "var_buttons_choosefolder_txt", "BAE6FFFF"},
    {663, "var_buttons_choosefolder_txt_click", "E7F9FFFF"},
    {682, "var_buttons_hint_txt", "F2F7FCFF"},
    {689, "var_buttons_corvane_subtitle", "9FC1DAFF"},
    {690, "var_buttons_corvane_subtitle_select", "D6EEFFFF"},
    {701, "var_buttons_main_txt", "F2F7FCFF"},
    {702, "var_buttons_main_txt_disabled", "E1EBF566"},
    {711, "var_buttons_second_txt", "F2F7FCFF"},
    {712, "var_buttons_second_txt_disabled", "E1EBF566"},
    {717, "var_buttons_viewmore_txt", "F2F7FCFF"},
    {719, "var_centalsidebar_arrow_select", "087DEAFF"},
    {720, "var_centalsidebar_bg", "062B48FF"},
    {721, "var_centalsidebar_bg_default", "0A2E4CFF"},
    {722, "var_centalsidebar_bg_focus", "0A3253FF"},
    {723, "var_centalsidebar_gotofolder", "6C95C6FF"},
    {726, "var_centalsidebar_homefolder_subtitle", "E1EBF5C7"},
    {727, "var_centalsidebar_homefolder_title", "F2F7FCFF"},
    {729, "var_centalsidebar_row_exselect", "163B61FF"},
    {731, "var_centalsidebar_row_hover", "124F89FF"},
    {733, "var_centalsidebar_row_select", "124F89FF"},
    {734, "var_centalsidebar_rowcolor_1", "DB6868FF"},
    {736, "var_centalsidebar_rowcolor_2", "D78556FF"},
    {737, "var_centalsidebar_rowcolor_3", "C2AF47FF"},
    {738, "var_centalsidebar_rowcolor_4", "79B1DCFF"},
    {745, "var_centalsidebar_stroke_hover", "2170B8FF"},
    {746, "var_centalsidebar_subtitle", "E1EAF58F"},
    {747, "var_centalsidebar_title", "94B7D1FF"},
    {748, "var_centalsidebar_txt_select", "E1F0FFFF"},
    {749, "var_contactmenu_bg", "0E3253FF"},
    {750, "var_contactmenu_bg_piechart_hint", "0E3253FF"},
    {752, "var_contactmenu_row_click", "2E455FFF"},
    {754, "var_contactmenu_row_hover", "2C5B87FF"},
    {756, "var_contactmenu_stroke", "2C5B87FF"},
    {757, "var_contactmenu_stroke_hint", "FFFFFF3D"},
    {758, "var_contactmenu_stroke_piechart_hint", "45729BFF"},
    {759, "var_contactmenu_txt_active", "E4F2FFFF"},
    {760, "var_contactmenu_txt_hint", "FFFFFFFF"},
    {761, "var_contactmenu_txt_no_active", "90ABBFFF"},
    {762, "var_contents_bg", "FFFFFF05"},
    {763, "var_contents_stroke", "1E5275FF"},
    {770, "var_diagram_bg", "062B48FF"},
    {772, "var_diagram_circle_stroke", "7BA5F6FF"},
    {774, "var_diagram_subtitle", "E1EBF5C7"},
    {776, "var_footer_bg", "092E4CFF"},
    {777, "var_footer_body", "8AA9C2FF"},
    {778, "var_footer_drop_bg", "092C48FF"},
    {779, "var_footer_drop_bg_hover", "083153FF"},
    {780, "var_footer_drop_stroke", "FFFFFF52"},
    {782, "var_footer_separate", "2B4E69FF"},
    {783, "var_footer_stroke", "021327FF"},
    {784, "var_footer_subtitle", "8AA9C2FF"},
    {785, "var_footer_title", "FFFFFFFF"},
    {786, "var_footer_title_drop", "BFCEDEFF"},
    {787, "var_header_bg", "0229482E"},
    {789, "var_header_main_title", "90C2E9FF"},
    {790, "var_header_number", "C1DAF3FF"},
    {791, "var_header_search_bg", "FFFFFF00"},
    {792, "var_header_search_bg_hover", "FFFFFF0D"},
    {797, "var_header_search_stroke", "0F4674FF"},
    {802, "var_header_search_txt_default", "5C7B93FF"},
    {803, "var_header_search_txt_select", "E1F2FFFF"},
    {805, "var_header_stroke", "021327FF"},
    {806, "var_header_title", "F0F7FFFF"},
    {817, "var_icon_dropdown_icon_combobox_bg", "113B69FF"},
    {819, "var_icon_dropdown_icon_combobox_stroke", "1C4D82FF"},
    {844, "var_icon_dropdown_icon_open_2_shadow_1", "063A5A96"},
    {850, "var_icon_dropdown_icon_open_shadow_1", "010C15FF"},
    {852, "var_icon_dropdown_icon_refresh_file_bg_click", "104577FF"},
    {853, "var_icon_dropdown_icon_refresh_file_bg_hover", "0E3F6BFF"},
    {854, "var_icon_dropdown_icon_refresh_file_preview_click", "FFFFFFFF"},
    {855, "var_icon_dropdown_icon_refresh_file_preview_disable", "8695A0FF"},
    {856, "var_icon_dropdown_icon_refresh_file_preview_hover", "EFEFEFFF"},
    {857, "var_icon_dropdown_icon_refresh_file_preview_state", "FFFFFFFF"},
    {858, "var_icon_dropdown_icon_refresh_file_stroke_click", "165D99FF"},
    {859, "var_icon_dropdown_icon_refresh_file_stroke_hover", "2C587AFF"},
    {868, "var_icon_dropdown_icon_scroll_line1", "F0E9E94A"},
    {869, "var_icon_dropdown_icon_scroll_line2", "E2DDDDA3"},
    {884, "var_icon_dropdown_icon_switcher_bg_hover", "03547C99"},
    {885, "var_icon_dropdown_icon_switcher_bg_main", "FFFFFF0D"},
    {886, "var_icon_dropdown_icon_switcher_bg_select", "086198FF"},
    {889, "var_icon_dropdown_icon_switcher_shadow_1", "010C155C"},
    {890, "var_icon_dropdown_icon_switcher_stroke", "0F4674FF"},
    {891, "var_icon_dropdown_icon_switcher_stroke_select", "086198FF"},
    {892, "var_icon_dropdown_icon_switcher_txt_default", "9CCBF0FF"},
    {893, "var_icon_dropdown_icon_switcher_txt_select", "D2EBFFFF"},
    {897, "var_leftsidebar_drag_and_drop_bg", "0205084D"},
    {899, "var_leftsidebar_drag_and_drop_stroke", "FFFFFFFF"},
    {903, "var_leftsidebar_icon", "649BC7FF"},
    {906, "var_leftsidebar_icon_select", "E9F4FFFF"},
    {915, "var_leftsidebar_row_hover", "0E5A89FF"},
    {916, "var_leftsidebar_row_select", "0A6BA7FF"},
    {917, "var_leftsidebar_row_select_stroke", "398BBDFF"},
    {921, "var_leftsidebar_stroke", "1E5275FF"},
    {922, "var_leftsidebar_title", "BAE6FFFF"},
    {923, "var_leftsidebar_title_menu", "DDF0FFFF"},
    {924, "var_leftsidebar_title_select", "E9F4FFFF"},
    {932, "var_popups_background", "0E335CFF"},
    {939, "var_popups_contact_placeholder", "021A3352"},
    {940, "var_popups_contact_txt_body", "F2F7FCFF"},
    {941, "var_popups_contact_txt_input", "E1EBF58F"},
    {942, "var_popups_contact_txt_link", "45A6FFFF"},
    {953, "var_popups_header", "042345FF"},
    {966, "var_popups_hint_txt_bold", "E9F4FFFF"},
    {967, "var_popups_hint_txt_default", "CDE6FFFF"},
    {982, "var_popups_preferences_bg_click", "0F4174FF"},
    {983, "var_popups_preferences_bg_focus", "01458CFF"},
    {984, "var_popups_preferences_bg_hover_selected", "12457E7A"},
    {985, "var_popups_preferences_bg_select", "005FC3FF"},
    {986, "var_popups_preferences_bg_unfocus", "0C3F74FF"},
    {987, "var_popups_preferences_icon_grey", "E1E8F0FF"},
    {988, "var_popups_preferences_icon_light", "F2F7FCFF"},
    {989, "var_popups_preferences_icon_state", "80A9E5FF"},
    {990, "var_popups_preferences_icon_unfocus", "80A9E55C"},
    {995, "var_popups_separator", "194677FF"},
    {996, "var_popups_stroke", "135083FF"},
    {997, "var_popups_substrate", "0B2E54FF"},
    {999, "var_popups_subtitle", "C7D6E6FF"},
    {1000, "var_popups_tabs_bg", "295E97FF"},
    {1001, "var_popups_tabs_stroke", "3970ABFF"},
    {1002, "var_popups_title", "F2F7FCFF"},
    {1004, "var_popups_txt_header", "F2F7FCFF"},
    {1040, "var_review_and_remove_grouping_bg", "021A333D"},
    {1041, "var_review_and_remove_grouping_bg_select", "01081466"},
    {1042, "var_review_and_remove_grouping_stroke", "546776FF"},
    {1043, "var_review_and_remove_row_bg_click", "021A33C9"},
    {1045, "var_review_and_remove_row_bg_default", "021A3330"},
    {1049, "var_review_and_remove_row_stroke_click", "5AB4F9FC"},
    {1051, "var_review_and_remove_row_stroke_default", "FFFFFF33"},
    {1054, "var_review_and_remove_text_largetitle", "D5E9F8FF"},
    {1056, "var_review_and_remove_text_subtitle", "E1EAF5CF"},
    {1057, "var_review_and_remove_text_title", "E6EEF4FF"},
    {1058, "var_rightsidebar_row_info_bg", "093355FF"},
    {1061, "var_rightsidebar_row_info_link", "127FF5FF"},
    {1063, "var_rightsidebar_row_info_stroke", "154E7DFF"},
    {1064, "var_rightsidebar_row_info_subtitle", "819CABFF"},
    {1065, "var_rightsidebar_row_info_title", "F2F7FCFF"},
    {1066, "var_rightsidebar_row_info_titlle_grey", "D4E8F3FF"},
    {1069, "var_shadows_diagram2", "082A4585"},
    {1070, "var_shadows_lefsidebar_bg", "05172AB2"},
    {1071, "var_shadows_piechart_hint", "14212582"},
    {1077, "var_token_global6", "FFFFFF42"},
    {1080, "var_token_global9", "062B48FF"}
};

// Builds the list anew on each call from fromRaw() alone, so the tests see the range that callers
// see and not a count kept here.
std::vector<FigmaColor> allTokens() {
    std::vector<FigmaColor> all;
    // The condition both fetches the token and ends the loop: raw value 1081 gives none, which
    // leaves 1081 tokens. A gap in the range would cut the list short there.
    for (FigmaColor::RawValue raw = 0; auto token = FigmaColor::fromRaw(raw); ++raw) all.push_back(*token);
    return all;
}

bool isLegacy(FigmaColor token) { return token.rawValue() <= 535; }

// Walks the whole list for a name without the vx_figma_ prefix. An absent name gives none, so a
// caller that writes named(...)-> relies on the name being in the table.
std::optional<FigmaColor> named(std::string_view name) {
    for (FigmaColor token : allTokens()) {
        if (token.name() == name) return token;
    }
    return std::nullopt;
}

// The last two of the eight digits, read as hexadecimal: E1EBF58F gives 8F, which is 143. A text
// that ends before them, or has no hexadecimal digit there, makes the call throw.
int alphaByte(FigmaColor token) { return std::stoi(std::string(token.fallback().substr(6, 2)), nullptr, 16); }

// The main bundle's catalogue is the test's own for the lifetime of the object.
class ScopedMainCatalog {
public:
    explicit ScopedMainCatalog(ColorCatalog catalog) { ColorCatalog::setForTesting(platform::Bundle::main(), std::move(catalog)); }
    // Leaves an empty catalogue behind and not the earlier one, so an inner object's end would
    // also take away an outer one's colours.
    ~ScopedMainCatalog() { ColorCatalog::setForTesting(platform::Bundle::main(), ColorCatalog()); }
};

}  // namespace

TEST(FigmaColorTable, HasTheRawValuesZeroTo1080AndNoOthers) {
    EXPECT_EQ(allTokens().size(), 1081u);
    EXPECT_TRUE(FigmaColor::fromRaw(0).has_value());
    EXPECT_EQ(FigmaColor::fromRaw(1080)->rawValue(), 1080);
    EXPECT_EQ(FigmaColor::fromRaw(1081), std::nullopt);
    EXPECT_EQ(FigmaColor::fromRaw(-1), std::nullopt);
    // The low 32 bits of INT64_MIN are all zero, so a range check on a narrowed value would take
    // it for token 0.
    EXPECT_EQ(FigmaColor::fromRaw(INT64_MIN), std::nullopt);
}

TEST(FigmaColorTable, NamesAreUniqueWellFormedAndPrefixed) {
    std::set<std::string_view> names;
    // Words of lower-case letters and digits, joined by one or more underscores, with underscores
    // allowed at the end: dark_1__88percents_ passes, a leading underscore or a capital fails.
    const std::regex wellFormed("[a-z0-9]+(_+[a-z0-9]+)*_*");
    for (FigmaColor token : allTokens()) {
        SCOPED_TRACE(token.rawValue());
        // insert() reports false for a name already seen. The set may hold views because they
        // point into the static table, not into the token.
        EXPECT_TRUE(names.insert(token.name()).second) << token.name();
        EXPECT_EQ(token.assetName(), "vx_figma_" + std::string(token.name()));
        EXPECT_TRUE(std::regex_match(std::string(token.name()), wellFormed)) << token.name();
        // These bounds are met exactly: text_1 has 6 characters and token 318 has 58. The loop at
        // the end shows that no other token reaches either.
        EXPECT_GE(token.name().size(), 6u);
        EXPECT_LE(token.name().size(), 58u);
        // Compares two truths, so it fails both for a legacy raw value without the prefix and for
        // the prefix on a later raw value.
        EXPECT_EQ(isLegacy(token), token.name().starts_with("legacy_")) << token.name();
        EXPECT_TRUE(std::regex_match(std::string(token.fallback()), std::regex("[0-9A-F]{8}"))) << token.fallback();
    }
    EXPECT_EQ(FigmaColor::fromRaw(625)->assetName(), "vx_figma_text_1");
    EXPECT_EQ(FigmaColor::fromRaw(318)->assetName().size(), 67u);
    EXPECT_EQ(FigmaColor::fromRaw(318)->name(), "legacy_var_icon_dropdown_icon_refresh_file_preview_disable");
    for (FigmaColor token : allTokens()) {
        if (token.rawValue() != 625) {
            EXPECT_GT(token.name().size(), 6u) << token.name();
        }
        if (token.rawValue() != 318) {
            EXPECT_LT(token.name().size(), 58u) << token.name();
        }
    }
}

TEST(FigmaColorTable, RawValuesAscendWithTheNamesInByteOrderWithinEachFamily) {
    // The design lists the orx_fill and corvane runs out of byte order; their raw values stay as
    // listed, so only the rest of each family is checked for order.
    const auto displaced = [](std::string_view name) {
        // Looks anywhere in the name, so the legacy_ twins of these runs are left out as well.
        return name.find("orx_fill_gradientcomponent") != std::string_view::npos ||
               name.find("var_buttons_corvane_") != std::string_view::npos;
    };
    std::vector<FigmaColor> all = allTokens();
    // The families are checked apart because the names start over with the second one:
    // bg_1_gradientcomponent0 at 536 comes before the legacy_ names in byte order.
    for (bool legacy : {true, false}) {
        std::vector<std::string_view> family;
        for (FigmaColor token : all) {
            if (isLegacy(token) == legacy && !displaced(token.name())) family.push_back(token.name());
        }
        // The tokens were collected by ascending raw value, so sorted names here mean that both
        // orders agree.
        EXPECT_TRUE(std::is_sorted(family.begin(), family.end()));
    }
    // Byte order is not number order: 400 comes before 50 because 4 is less than 5, and 50 before
    // 500 because a prefix comes first.
    EXPECT_LT(named("dodger_blue_400")->rawValue(), named("dodger_blue_50")->rawValue());
    EXPECT_LT(named("dodger_blue_50")->rawValue(), named("dodger_blue_500")->rawValue());
    // For the same reason rowcolor_10 stands at 735, between rowcolor_1 at 734 and rowcolor_2 at
    // 736.
    EXPECT_EQ(named("var_centalsidebar_rowcolor_10")->rawValue(), named("var_centalsidebar_rowcolor_1")->rawValue() + 1);
}

// Each legacy token is paired with the later token of the same name without legacy_. Pairing by
// name is needed, since the distance between raw values is not constant: 272 pairs with 808, 536
// further on, but 361 with 899, 538 further on.
TEST(FigmaColorTable, EveryLegacyTokenHasATwinWithItsFallback) {
    std::unordered_set<FigmaColor::RawValue> twins;
    for (FigmaColor token : allTokens()) {
        if (!isLegacy(token)) continue;
        SCOPED_TRACE(token.name());
        std::optional<FigmaColor> twin = named(token.name().substr(7));
        ASSERT_TRUE(twin.has_value());
        twins.insert(twin->rawValue());
        // This pair shares its colour but not its alpha: FF in the legacy token, 80 in its twin.
        if (token.rawValue() == 272) {
            EXPECT_EQ(token.fallback(), "0B3052FF");
            EXPECT_EQ(twin->rawValue(), 808);
            EXPECT_EQ(twin->fallback(), "0B305280");
        } else if (token.rawValue() == 361) {
            // The twin is white here; the legacy colour 297FB7FF sits in token 900, which has no
            // legacy twin of its own.
            EXPECT_EQ(token.fallback(), "297FB7FF");
            EXPECT_EQ(twin->rawValue(), 899);
            EXPECT_EQ(twin->fallback(), "FFFFFFFF");
        } else {
            EXPECT_EQ(token.fallback(), twin->fallback());
        }
    }
    // As many distinct twins as there are legacy tokens, so no two share one. Of the 545 later
    // tokens, 536 to 1080, nine are therefore without a legacy twin; the next line names three.
    EXPECT_EQ(twins.size(), 536u);
    for (FigmaColor::RawValue twinless : {810, 898, 900}) EXPECT_FALSE(twins.contains(twinless)) << twinless;
    EXPECT_EQ(FigmaColor::fromRaw(810)->name(), "var_icon_dropdown_icon_checkbox_bg_pressed");
    EXPECT_EQ(FigmaColor::fromRaw(810)->fallback(), "EBF4FEFF");
    EXPECT_EQ(FigmaColor::fromRaw(898)->name(), "var_leftsidebar_drag_and_drop_bg_2");
    EXPECT_EQ(FigmaColor::fromRaw(898)->fallback(), "0205084D");
    EXPECT_EQ(FigmaColor::fromRaw(900)->name(), "var_leftsidebar_drag_and_drop_stroke_2");
    EXPECT_EQ(FigmaColor::fromRaw(900)->fallback(), "297FB7FF");
}

TEST(FigmaColorTable, PercentNamesCarryTheirAlpha) {
    const std::regex percent("([0-9]+)percents");
    int checked = 0;
    for (FigmaColor token : allTokens()) {
        std::smatch match;
        // A named string and not a temporary, because match keeps iterators into it that are read
        // further down.
        const std::string name(token.name());
        if (!std::regex_search(name, match, percent)) continue;
        SCOPED_TRACE(name);
        // Raw values 72 and 608 are held to a fixed fallback with alpha 36, which is 54, and are
        // left out of the percentage check and the count.
        if (token.rawValue() == 608 || token.rawValue() == 72) {
            EXPECT_EQ(token.fallback(), "001A1A36");
            continue;
        }
        // Held as a double so that the division keeps its fraction: 56 gives 142.8, and adding 0.5
        // before the cut rounds it to 143, or 8F. Whole-number division would give 142.
        const double percentValue = std::stoi(match[1]);
        EXPECT_EQ(alphaByte(token), static_cast<int>(percentValue * 255 / 100 + 0.5));
        ++checked;
    }
    // Guards against a pattern that matches nothing, which would let the loop pass unseen.
    EXPECT_GT(checked, 20);
    EXPECT_EQ(named("dark_1__88percents_")->fallback().substr(6), "E0");
    EXPECT_EQ(named("dark_2__40percents_")->fallback().substr(6), "66");
}

TEST(FigmaColorTable, OnlyTheDesignsTransparentTokensAreTransparent) {
    // The eight the design names, and the search field's background (791).
    const std::set<FigmaColor::RawValue> transparent = {575, 584, 684, 753, 791, 821, 847, 930, 931};
    for (FigmaColor token : allTokens()) {
        if (isLegacy(token)) continue;
        // Works both ways: a listed token must have alpha 0, and a token outside the list must
        // not.
        EXPECT_EQ(alphaByte(token) == 0, transparent.contains(token.rawValue())) << token.name();
    }
    // Transparent does not mean black or white: these keep a real colour in front of the zero
    // alpha.
    EXPECT_EQ(FigmaColor::fromRaw(684)->fallback(), "08385E00");
    EXPECT_EQ(FigmaColor::fromRaw(930)->fallback(), "21939A00");
    EXPECT_EQ(FigmaColor::fromRaw(931)->fallback(), "217D9A00");
}

TEST(FigmaColorTable, HoldsTheDesignsNamesAndFallbacks) {
    for (const Row& row : kViewFallbacks) {
        SCOPED_TRACE(row.raw);
        std::optional<FigmaColor> token = FigmaColor::fromRaw(row.raw);
        ASSERT_TRUE(token.has_value());
        EXPECT_EQ(token->name(), row.name);
        EXPECT_EQ(token->fallback(), row.fallback);
    }
    EXPECT_EQ(FigmaColor::fromRaw(0)->assetName(), "vx_figma_legacy_bg_1_gradientcomponent0");
    EXPECT_EQ(FigmaColor::fromRaw(0)->fallback(), "073254FF");
    EXPECT_EQ(FigmaColor::fromRaw(1)->fallback(), "073254FF");
    EXPECT_EQ(FigmaColor::fromRaw(1080)->name(), "var_token_global9");
}

TEST(FigmaColor, NamedTokensAreTheirRawValues) {
    EXPECT_EQ(FigmaColor::varHeaderSearchBg.rawValue(), 791);
    // The identifier drops the underscores, so the 1 and the 88 run together in dark188percents.
    EXPECT_EQ(FigmaColor::dark188percents.name(), "dark_1__88percents_");
    EXPECT_EQ(FigmaColor::legacyBg1Gradientcomponent0.rawValue(), 0);
    EXPECT_EQ(FigmaColor::varTokenGlobal9.rawValue(), 1080);
    static_assert(FigmaColor::varTokenGlobal9 == *FigmaColor::fromRaw(1080));
    static_assert(FigmaColor::varTokenGlobal9 != FigmaColor::varTokenGlobal8);
    EXPECT_EQ(std::hash<FigmaColor>{}(FigmaColor::varHeaderBg), std::hash<std::int64_t>{}(787));
}

TEST(FigmaColor, WithoutCatalogColoursTheFallbacksServe) {
    // Braces matter here: with parentheses the line would declare a function and install no
    // catalogue.
    ScopedMainCatalog empty{ColorCatalog()};
    EXPECT_EQ(FigmaColor::varHeaderSearchBg.color(), Color(1, 1, 1, 0));
    // 01081466 splits into the bytes 01, 08, 14 and the alpha 66, which is 102 / 255 = 0.4.
    EXPECT_EQ(FigmaColor::color(1041), Color::fromBytes(0x01, 0x08, 0x14, 0x66 / 255.0));
    EXPECT_EQ(FigmaColor::color(536), Color::fromBytes(0x07, 0x32, 0x54));

    // Two tokens with one fallback text share one cached colour.
    FigmaColor::color(727);
    // Counted after token 727 has put its text F2F7FCFF in the cache; token 1002 has the same text
    // and must add no entry. Only the difference matters, since earlier tests may have filled
    // other entries.
    const std::size_t entries = color_generator_testing::textCacheCount();
    EXPECT_EQ(FigmaColor::color(1002), FigmaColor::color(727));
    EXPECT_EQ(color_generator_testing::textCacheCount(), entries);
    EXPECT_EQ(FigmaColor::color(1002), Color::fromBytes(0xF2, 0xF7, 0xFC));
}

TEST(FigmaColor, ACatalogColourWinsAndFollowsTheAppearance) {
    ColorCatalog catalog;
    // The first components are the light look's, the second the dark one's, as the resolved value
    // below shows.
    const Color themed(Color::Components{0.1, 0.2, 0.3, 1}, Color::Components{0.9, 0.8, 0.7, 1});
    catalog.insert("vx_figma_var_header_bg", themed);
    ScopedMainCatalog scoped{catalog};
    EXPECT_EQ(FigmaColor::varHeaderBg.color(), themed);
    {
        ScopedCurrentAppearance dark(Appearance::dark);
        EXPECT_EQ(FigmaColor::varHeaderBg.color().resolved(), (Color::Components{0.9, 0.8, 0.7, 1}));
    }
    // Names the catalogue lacks still take their fallback.
    EXPECT_EQ(FigmaColor::legacyVarHeaderBg.color(), Color::fromBytes(0x02, 0x29, 0x48, 0x2E / 255.0));
}

TEST(FigmaColorDeathTest, ABareRawValueOutsideTheTableStopsTheProgram) {
    // Runs the dying statement in a freshly started copy of the test program and not in a plain
    // fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 1081 is one past the end; -1 goes through the same single comparison, where it counts as a
    // huge unsigned number.
    EXPECT_DEATH(FigmaColor::color(1081), "unexpected enum case 'FigmaColor\\(rawValue: 1081\\)'");
    EXPECT_DEATH(FigmaColor::color(-1), "unexpected enum case 'FigmaColor\\(rawValue: -1\\)'");
}

TEST(FigmaColor, TheBuiltApplicationsCatalogNamesEveryTokenInBothLooks) {
    // Reads the file from the application's built bundle, so that bundle has to exist before this
    // test runs.
    const ColorCatalog catalog = ColorCatalog::read(ORDWELL_BUNDLE_DIR "/Contents/Resources/Colors.json");
    // With this size and every token found by its unique name in the loop, the catalogue has no
    // entry beyond the tokens.
    EXPECT_EQ(catalog.size(), 1081u);
    std::size_t differing = 0;
    for (FigmaColor token : allTokens()) {
        std::optional<Color> color = catalog.colorNamed(token.assetName());
        ASSERT_TRUE(color.has_value()) << token.assetName();
        ASSERT_TRUE(color->isDynamic()) << token.assetName();
        // The design's colour is the dark look's.
        EXPECT_EQ(*color->dark(), colorWithHexStringNotCacheable(token.fallback())->light()) << token.assetName();
        differing += !(color->light() == *color->dark());
    }
    // Only accents, shadows' colours and transparent tokens keep their colour in the light look.
    EXPECT_GT(differing, 950u);
}

// WCAG's contrast ratio of two opaque sRGB colours.
double contrast(const Color::Components& a, const Color::Components& b) {
    // Relative luminance: each channel is made linear first, then the three are weighted, green
    // most. The weights add up to 1, so white gives 1 and black 0. Alpha is not read.
    auto luminance = [](const Color::Components& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(FigmaColor, TheLightLookReadsAsWellAsTheDarkOneAndMirrorsTheScales) {
    const ColorCatalog catalog = ColorCatalog::read(ORDWELL_BUNDLE_DIR "/Contents/Resources/Colors.json");
    // Hides the file's named(): this one gives a catalogue colour and not a token. It reads the
    // result unchecked, so the names below have to be in the catalogue.
    auto named = [&](const std::string& name) { return *catalog.colorNamed("vx_figma_" + name); };
    // Texts on the surfaces the views draw them on.
    const std::pair<const char*, const char*> pairs[] = {
        {"var_popups_title", "var_popups_bg"},
        {"var_popups_subtitle", "var_popups_bg"},
        {"var_rightsidebar_row_info_title", "var_rightsidebar_row_info_bg"},
        {"var_leftsidebar_title", "var_leftsidebar_bg"},
        {"var_centalsidebar_title", "var_centalsidebar_bg"},
        {"var_buttons_main_txt", "var_buttons_main_bg"},
        {"var_breadcrumbs_txt", "var_breadcrumbs_bg"},
        {"var_contactmenu_txt_active", "var_contactmenu_bg"},
        {"var_footer_title", "var_footer_bg"},
        {"var_diagram_title", "var_diagram_bg"},
        {"text_default", "bg_1_gradientcomponent0"},
    };
    for (const auto& [text, surface] : pairs) {
        SCOPED_TRACE(std::string(text) + " on " + surface);
        const double dark = contrast(*named(text).dark(), *named(surface).dark());
        const double light = contrast(named(text).light(), named(surface).light());
        // The light look must reach 4.5, or the dark look's own ratio where that is lower, less
        // 0.05 of slack: a dark ratio of 7 asks for 4.45, one of 3.2 for 3.15.
        EXPECT_GE(light, std::min(4.5, dark) - 0.05) << "dark " << dark << ", light " << light;
        // Light is light: the surface is pale and the text is dark.
        EXPECT_GT(named(surface).qColor(Appearance::light).lightness(), 200);
        // Qt's lightness runs from 0 to 255, so the two limits leave a wide gap between surface
        // and text.
        EXPECT_LT(named(text).qColor(Appearance::light).lightness(), 120);
    }
    for (const char* scale : {"dodger_blue_", "laser_lemon_"}) {
        // Steps mirror around 500, each pair adding up to 1000: the light 50 is the dark 950, and
        // 500 keeps its colour in both looks.
        for (const auto& [step, mirror] : std::vector<std::pair<int, int>>{{50, 950}, {100, 900}, {300, 700}, {500, 500}}) {
            SCOPED_TRACE(std::string(scale) + std::to_string(step));
            EXPECT_EQ(named(scale + std::to_string(step)).light(), *named(scale + std::to_string(mirror)).dark());
        }
    }
}
