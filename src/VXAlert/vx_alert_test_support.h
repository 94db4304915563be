#pragma once

// A look for the alert tests' screenshots: plain coloured text, painted buttons, a drawn check
// box and application icon, in the light or dark appearance; and the alert a user sees now.

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <memory>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXAlert/vx_custom_alert_window.h"
#include "VXAlert/vx_custom_alert_window_config.h"
#include "foundation/appearance.h"
#include "foundation/text/font.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/qt_run_loop.h"

namespace alert_test {

// Text in one colour and size, its tags resolved as the default look resolves them.
class PlainColourGenerator final : public AttributedStringGenerator {
public:
    PlainColourGenerator(Color color, bool bold) : color_(color), bold_(bold) {}
    AttributedString attributedString(std::string_view text) const override {
        TextAttributes attributes;
        attributes.foregroundColor = color_;
        Font font;
        font.family = QApplication::font().family().toStdString();  // a bare system font falls back to a serif
        font.size = bold_ ? 15 : 13;
        font.weight = bold_ ? font_weight::semibold : font_weight::regular;
        font.system = SystemFontKind::proportional;
        attributes.font = font;
        return AttributedString::fromUtf8(VXCustomAlertWindowConfig().messageTextStyle->attributedString(text).string(),
                                          attributes);
    }
    std::string escapedText(std::string_view text) const override { return StyledTextBridgeCore::prepareString(text); }

private:
    Color color_;
    bool bold_;
};

// A 14-point box, ticked or not, drawn at twice the size.
inline Image boxPicture(bool ticked, Color accent, Color border) {
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ticked ? Qt::NoPen : QPen(border.qColor(), 2));
    painter.setBrush(ticked ? QBrush(accent.qColor()) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(QRectF(2, 2, 24, 24), 6, 6);
    if (ticked) {
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(8, 14.5), QPointF(12.5, 19), QPointF(20, 9)}));
    }
    painter.end();
    return Image(QIcon(pixmap), QSizeF(14, 14));
}

// The application icon of the test: a disk-like ring.
inline QIcon testApplicationIcon() {
    QPixmap pixmap(216, 216);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xeb));
    painter.drawEllipse(QRectF(16, 16, 184, 184));
    painter.setBrush(QColor(0xf7, 0xb5, 0x2c));
    painter.drawPie(QRectF(16, 16, 184, 184), 90 * 16, -110 * 16);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(70, 70, 76, 76));
    painter.end();
    return QIcon(pixmap);
}

inline VXCustomAlertWindowConfig lookFor(Appearance appearance) {
    const bool dark = appearance == Appearance::dark;
    const Color text = dark ? Color::fromBytes(0xe6, 0xe6, 0xe6) : Color::fromBytes(0x1d, 0x1d, 0x1f);
    const Color background = dark ? Color::fromBytes(0x2b, 0x2d, 0x31) : Color::fromBytes(0xf7, 0xf7, 0xf9);
    const Color accent = Color::fromBytes(0x2f, 0x6f, 0xeb);
    const auto button = [&](Color fill, Color title, std::optional<Color> border) {
        return VXCustomAlertButtonConfig::withPaints(
            compoundModifier({CustomButtonStyleDefaultModifier::textColor(title)}),
            ButtonPaintSet::all(ButtonPaintStyle::color(fill)),
            border ? std::optional(ButtonPaintSet::all(ButtonPaintStyle::color(*border))) : std::nullopt, 1, 6);
    };
    const auto message = std::make_shared<PlainColourGenerator>(text, true);
    const auto informative = std::make_shared<PlainColourGenerator>(text, false);
    VXCustomAlertWindowConfig config(
        message, informative, button(Color::fromBytes(0x2f, 0x6f, 0xeb), Color::fromBytes(0xff, 0xff, 0xff), std::nullopt),
        button(background, text, dark ? Color::fromBytes(0x55, 0x57, 0x5c) : Color::fromBytes(0xc8, 0xc9, 0xcc)),
        [background] {
            auto* view = new QWidget;
            QPalette palette;
            palette.setColor(QPalette::Window, background.qColor());
            view->setPalette(palette);
            view->setAutoFillBackground(true);
            return view;
        },
        {},
        AlertWindowSuppressionButtonConfig{informative->attributedString(" Do not show this message again"),
                                           boxPicture(false, accent, text), boxPicture(true, accent, text), informative},
        AlertWindowLinkButtonConfig{compoundModifier({CustomButtonStyleDefaultModifier::textColor(
            Color::fromBytes(0x2f, 0x6f, 0xeb))})},
        105, 28);
    return config;
}

// A file name that must show literally, tags, entity and all.
inline constexpr const char* kAwkwardFileName = "<b>a&amp;b</b>.txt";

// The alert of the screenshots: three buttons, the link, the ticked check box, and the awkward
// file name escaped into the tagged text.
inline void fillSample(VXCustomAlertWindowImpl& w) {
    w.setLinkButtonTitle("Learn more");
    w.setShowsSuppressionButton(true);
    w.setup("Remove 3 items?",
            "The items in \u201c" + StyledTextBridgeCore::prepareString(kAwkwardFileName) + "\u201d are moved to the Trash.",
            {{"Remove", std::nullopt, 0}, {"Cancel", std::nullopt, 0}, {"Later", std::nullopt, 0}},
            VXAlertButtonType::Response::first);
    w.suppressionButton->setState(1);
}

// A shown window to put sheets on. The sheet layer ends its sheets on the main queue, which the
// Qt event loop services while this lives.
struct SheetParent {
    SheetParent() {
        window->resize(800, 500);
        window->show();
    }
    ~SheetParent() { QTest::qWait(20); }  // sheets released on the main queue go first
    platform::QtRunLoopAttachment mainQueue;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

// Gives the shared manager a look while it lives; the system look comes back after it.
class SharedLook {
public:
    explicit SharedLook(const VXCustomAlertWindowConfig& look) { VXAlertsManager::shared().setStyles(look); }
    ~SharedLook() { VXAlertsManager::shared().resetStylesForTesting(); }
    SharedLook(const SharedLook&) = delete;
    SharedLook& operator=(const SharedLook&) = delete;
};

// A main window of the look's background colour, shown, to put a sheet on.
inline void showAsMainWindow(QWidget& mainWindow, Appearance appearance) {
    mainWindow.resize(760, 460);
    mainWindow.setAutoFillBackground(true);
    mainWindow.setPalette(QPalette(appearance == Appearance::dark ? QColor(0x26, 0x27, 0x2b) : QColor(0xf4, 0xf5, 0xf7)));
    mainWindow.show();
}

// The main window with the alert's sheet drawn where it shows.
inline QImage pictureWithSheet(QWidget& mainWindow, VXCustomAlertWindowImpl& alert) {
    QWidget* sheet = alert.window()->window();  // the frame the sheet layer shows
    QImage image = mainWindow.grab().toImage();
    QPainter painter(&image);
    painter.drawPixmap(sheet->frameGeometry().topLeft() - mainWindow.frameGeometry().topLeft(), sheet->grab());
    painter.end();
    return image;
}

// The alert up now, as the user sees it; none while none is shown.
inline std::shared_ptr<VXAlert> shownAlert() {
    const auto& alerts = VXAlertsManager::shared().alerts();
    return !alerts.empty() && alerts.back()->window()->isVisible() ? alerts.back() : nullptr;
}

}  // namespace alert_test
