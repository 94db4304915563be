/*
 * Renders the older alert window to pictures in each screenshot look, once with the check box and
 * once with the read more link. One configuration serves both: it has entries for both controls,
 * and the action set on the window decides which layout appears. Each window is built, configured,
 * shown and grabbed in its own scope, so nothing carries over between pictures.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPalette>

#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/windows/alert_window.h"
#include "testsupport/screenshot.h"

namespace {

using B = AlertWindowButtonType;

// A rounded plate of `size` points, drawn at twice the size.
Image plate(QSize size, Color fill, std::optional<Color> border) {
    QPixmap pixmap(size * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border ? QPen(border->qColor(), 2) : QPen(Qt::NoPen));
    painter.setBrush(fill.qColor());
    // The inset of 1 keeps the 2 wide border inside the pixmap: 112 by 28 points give 224 by 56
    // pixels and a plate of 222 by 54.
    painter.drawRoundedRect(QRectF(1, 1, size.width() * 2 - 2, size.height() * 2 - 2), 12, 12);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return Image(QIcon(pixmap), QSizeF(size));
}

AlertWindowConfig lookFor(Appearance appearance, QWidget* background) {
    const bool dark = appearance == Appearance::dark;
    const Color text = dark ? Color::fromBytes(0xe6, 0xe6, 0xe6) : Color::fromBytes(0x1d, 0x1d, 0x1f);
    const Color fill = dark ? Color::fromBytes(0x2b, 0x2d, 0x31) : Color::fromBytes(0xf7, 0xf7, 0xf9);
    const Color edge = dark ? Color::fromBytes(0x55, 0x57, 0x5c) : Color::fromBytes(0xc8, 0xc9, 0xcc);
    const Color accent = Color::fromBytes(0x2f, 0x6f, 0xeb);
    QPalette palette;
    palette.setColor(QPalette::Window, fill.qColor());
    background->setPalette(palette);
    // A plain QWidget does not fill itself with the palette's window colour unless told to.
    background->setAutoFillBackground(true);

    const auto button = [&](const char* title, QSize size, bool main) {
        const Color plateFill = main ? accent : fill;
        const std::optional<Color> plateEdge = main ? std::nullopt : std::optional(edge);
        // The one picture serves for all the states in the set, since nothing hovers or presses
        // here.
        const Image image = plate(size, plateFill, plateEdge);
        return AlertWindowButtonConfig{
            std::string(title),
            compoundModifier({CustomButtonStyleDefaultModifier::textColor(main ? Color::fromBytes(0xff, 0xff, 0xff) : text)}),
            HoverCustomButton::ImagesSet{image, image, image}};
    };
    const alert_test::PlainColourGenerator bold(text, true), regular(text, false);
    // The third button has no entry and stays hidden. The link's entry has no title, because
    // setReadMoreButton brings it.
    std::map<B, AlertWindowButtonConfig> buttons{
        {B::m_okButton, button("Remove", {112, 28}, true)},
        {B::m_cancelButton, button("Cancel", {96, 28}, false)},
        {B::readMoreButton,
         {std::nullopt, compoundModifier({CustomButtonStyleDefaultModifier::textColor(accent)}), std::nullopt}},
    };
    return AlertWindowConfig(
        std::nullopt, bold.attributedString("Remove 3 items?"),
        regular.attributedString("The items are moved to the Trash. You can put them back from there."),
        AlertWindowStyleConfig(background, {}, std::move(buttons),
                               AlertWindowCheckboxConfig{regular.attributedString(" Do not show this message again"),
                                                         alert_test::boxPicture(false, accent, text),
                                                         alert_test::boxPicture(true, accent, text)}));
}

TEST(VXAlertWindowScreenshot, TheCheckBoxAndTheReadMoreLayouts) {
    // The configuration has no icon, so the windows show this one.
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        {
            VXAlertWindowImpl w;
            // A new view for each window, because applying the configuration gives the view to
            // that window, which deletes it at the end of the scope.
            w.config = lookFor(look.appearance, new QWidget);
            // The check box needs this action as well as its look; without it the window would
            // fall back to another layout.
            w.setCheckboxActionWithUserDesision([](bool) {});
            w.applyConfig();
            // State 1 is ticked, so the alternate picture is drawn.
            w.m_checkboxButton->setState(1);
            w.window()->show();
            EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/alert-window-check-box", look.suffix));
        }
        {
            VXAlertWindowImpl w;
            w.config = lookFor(look.appearance, new QWidget);
            // With no check box action the box stays hidden, although the configuration describes
            // it. Title and action together select the link layout.
            w.setReadMoreButton("Read more", [] {});
            w.applyConfig();
            w.window()->show();
            EXPECT_TRUE(saveScreenshot(w.window()->grab().toImage(), "alert/alert-window-read-more", look.suffix));
        }
    }
}

}  // namespace
