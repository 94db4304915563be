/*
 * Each token answers with exactly what its constructor was given, so a test can choose kern,
 * corrections and line height freely and work out the result by hand. styleData() fills in the
 * fields that such tests leave alone. Tests on the fixture may change the default tag, the
 * interpolation switch or the shared manager's forceSystem, because TearDown() sets all three
 * again after each test.
 */
#pragma once

// Test tokens of the design package, and the fixture that puts the process-wide switches back.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "design_tokens/styles/figma_color_token.h"
#include "design_tokens/styles/figma_text_style_token.h"
#include "design_tokens/styles/styled_text_bridge.h"
#include "foundation/text/fonts_manager.h"

class TestTextStyle final : public FigmaTextStyleToken {
public:
    TestTextStyle(std::string name, TextStyleData data, float systemCorrection, float namedCorrection)
        : name_(std::move(name)), data_(std::move(data)), system_(systemCorrection), named_(namedCorrection) {}
    const TextStyleData& textStyleData() const override { return data_; }
    float systemFontKernCorrection() const override { return system_; }
    float namedFontKernCorrection() const override { return named_; }
    std::string_view styleName() const override { return name_; }

private:
    std::string name_;
    TextStyleData data_;
    float system_;
    float named_;
};

// An absent kern is not the same as a kern of 0: textAttributes() sets a kern only when one is
// present.
inline TextStyleData styleData(double size, std::optional<float> kern, std::optional<double> lineHeight,
                               double boilerplateWidth = 0) {
    return TextStyleData{"SF Pro Text", FigmaFontWeight::regular, size, kern, boilerplateWidth,
                         TextStyleData::TextCase::original, lineHeight};
}

class SolidColor final : public FigmaColorToken {
public:
    explicit SolidColor(Color color) : color_(color) {}
    Color nsColor() const override { return color_; }

private:
    Color color_;
};

class DesignStylesTest : public ::testing::Test {
protected:
    void TearDown() override {
        vx_figma_styles::StyledTextBridge::setDefaultTag("");
        vx_figma_styles::StyledTextBridge::setUseSystemFontInterpolation(true);
        VXFontsManager::shared().setForceSystem(false);
    }
};
