// Pictures of the expandable search field, collapsed, hovered and expanded with a query, and of
// the capsule background, on the header's ground, in light and dark.

#include <gtest/gtest.h>

#include <QCursor>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "design_tokens/figma_color.h"
#include "search/views/search_bar_bakground_with_shadow_shadow.h"
#include "search/views/search_bar_presenter_impl.h"
#include "search/views/search_bar_vc.h"
#include "search/views/vx_finder_text_field_presenter.h"
#include "search/views/vx_finder_text_field_vc.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"

namespace {

// The window's ground under the header's tint, where the search panel sits.
class HeaderGround : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Both fills cover the whole widget and their order matters: the second is composited over the
    // first, so a translucent tint lets the ground show through.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), FigmaColor::bg1Gradientcomponent0.color().qColor());
        painter.fillRect(rect(), FigmaColor::varHeaderBg.color().qColor());
    }
};

enum class Look { collapsed, hovered, expanded };

// At two device pixels per point, so the outlines can be judged.
QImage picture(QWidget& view) {
    // A ground of 280 by 54 points gives an image of 560 by 108 pixels. A new QImage holds
    // uninitialised memory, so it is cleared before the view is rendered into it.
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}

// Builds a fresh ground and field for one look, so no hover or query carries over between
// pictures. The field of 256 by 34 leaves 12 points at the sides and 10 above and below in the 280
// by 54 ground.
QImage fieldPicture(Look look) {
    HeaderGround ground;
    ground.setGeometry(100, 100, 280, 54);
    VXFinderTextFieldPresenterImpl field;
    field.setButtonSize(34);
    field.setBorderWidth(1);
    field.setCornerRadius(17);
    field.setAnimationDuraion(0);
    // The hover fade has its own duration, apart from the expansion's, so it needs its own zero.
    field.vc().interactiveArea()->setFadeDuration(0);
    field.view()->setParent(&ground);
    field.view()->setGeometry(12, 10, 256, 34);
    ground.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ground));
    ground.activateWindow();
    if (look == Look::hovered) {
        enter(field.vc().interactiveArea());
        QTest::qWait(20);
    }
    if (look == Look::expanded) {
        // With a zero duration the expansion finishes inside this call, so the bar is in place
        // before the keys are sent.
        field.makeFirstResponder();
        auto& bar = static_cast<SearchBarPresenterImpl&>(field.searchBarPresenter());
        QTest::keyClicks(bar.viewController().searchField(), "log files");
        bar.viewController().searchField()->setCursorPosition(0);
        // The query has to be typed before the focus goes: an end of editing with empty text would
        // collapse the field.
        bar.viewController().searchField()->clearFocus();
    }
    const QImage image = picture(ground);
    // A QWidget deletes its children, so the view leaves the ground before the two locals are
    // destroyed.
    field.view()->setParent(nullptr);
    return image;
}

TEST(SearchViewsScreenshot, TheFieldCollapsedHoveredAndExpandedWithAQuery) {
    ProgramPictures pictures;
    // The ground is placed at (100, 100), so a pointer at the origin is not over the field and
    // cannot give the collapsed picture a hover look.
    QCursor::setPos(0, 0);
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        EXPECT_TRUE(saveScreenshot(fieldPicture(Look::collapsed), "search/field_collapsed", look.suffix));
        EXPECT_TRUE(saveScreenshot(fieldPicture(Look::hovered), "search/field_hovered", look.suffix));
        EXPECT_TRUE(saveScreenshot(fieldPicture(Look::expanded), "search/field_expanded_with_query", look.suffix));
    }
}

TEST(SearchViewsScreenshot, TheCapsuleBackgroundWithItsShadow) {
    ProgramPictures pictures;
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        HeaderGround ground;
        ground.resize(240, 60);
        // The ground owns the capsule and deletes it at the end of each pass.
        auto* capsule = new SearchBarBakgroundWithShadowShadow(&ground);
        capsule->setGeometry(12, 8, 216, 44);
        EXPECT_TRUE(saveScreenshot(picture(ground), "search/capsule_background", look.suffix));
    }
}

}  // namespace
