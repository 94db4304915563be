// The media-resources remove dialog: what a configurator shows, the background and spinner views
// it installs, work in progress, the choices the listener hears, the check box's width and the
// footer's corners; and its picture while work runs, light and dark.

#include <gtest/gtest.h>

#include <QChildEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/painted/separator_view.h"
#include "VXCocoaPackage/views/vx_custom_spinner.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/media_resources/vx_media_resources_checkbox_button.h"
#include "VXCommonCocoaControls/media_resources/vx_media_resources_footer_background_view.h"
#include "VXCommonCocoaControls/media_resources/vx_media_resources_remove_dialog_wc.h"
#include "foundation/appearance.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "foundation/text/font_source.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

using Dialog = VXMediaResourcesRemoveDialogWC;

// Registered while statics are initialized, so it is in place before the tests run. googletest
// takes ownership of the environment; the variable is there only so that the call can be made at
// namespace scope.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// Deletes the windows of dialogs that went (declared first in a test, it goes last).
struct FlushDeletes {
    // The dialog's destructor leaves its window to deleteLater, and no event loop runs between
    // that and the end of the test. A null receiver means the pending deletions of all objects are
    // carried out here.
    ~FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kMuted = lightDarkColor(0x5F636B, 0xA3A7AF);
const Color kWindow = lightDarkColor(0xFFFFFF, 0x27292E);
const Color kFooter = lightDarkColor(0xF3F4F6, 0x202226);
const Color kLine = lightDarkColor(0xDDE0E5, 0x3A3D44);
const Color kAccent = lightDarkColor(0x2F6FEB, 0x3B7BF5);

// Text in one font, colour and alignment, wrapped by words.
std::shared_ptr<FixedLookGenerator> style(double size, double weight, Color color, ParagraphStyle::Alignment alignment) {
    ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    return std::make_shared<FixedLookGenerator>(TextAttributes{
        .font = FontSource::installed()->systemFont(size, weight), .foregroundColor = color, .paragraphStyle = paragraph});
}

// Counts the calls and keeps the last state, so that a test can tell one start from several. Both
// bases matter: the dialog holds the spinner as a QWidget and reaches the animation calls through
// a dynamic_cast to VXCustomSpinner.
class Spinner : public QWidget, public VXCustomSpinner {
public:
    int starts = 0;
    int stops = 0;
    bool turning = false;
    void startAnimation() override {
        ++starts;
        turning = true;
    }
    void stopAnimation() override {
        ++stops;
        turning = false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kAccent.qColor(), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock: this
        // starts at the top (90) and sweeps 270 degrees, leaving the upper right quarter open. The
        // inset of 2 keeps the 2-wide pen inside the bounds.
        p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    }
};

// Counts the children a container gains and loses.
class ChildCounter : public QObject {
public:
    int added = 0;
    int removed = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) ++added;
        if (event->type() == QEvent::ChildRemoved) ++removed;
        // Only watches: false lets the event go on to the container.
        return false;
    }
};

// Keeps the choices in the order they came, as pairs of (continue chosen, do not show again). The
// dialog holds its listener weakly, so a test must keep its own shared_ptr for as long as it
// expects calls.
struct Listener : VXMediaResourcesRemoveDialogWCListener {
    std::vector<std::pair<bool, bool>> choices;
    void mediaResourcesRemoveDialog(Dialog&, bool didChooseContinue, bool dontShowAgain) override {
        choices.emplace_back(didChooseContinue, dontShowAgain);
    }
};

// Draws a rounded square, with a white tick if asked. The bitmap has twice the pixels and a device
// pixel ratio of 2, so the drawing below is in points: side 16 gives 32 by 32 pixels. Colours are
// taken from the light look, so the picture is the same in both looks.
Image disc(const Color& color, int side, bool ticked = false) {
    QImage image(QSize(side, side) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.qColor(Appearance::light), 1.5));
    p.setBrush(ticked ? color.qColor(Appearance::light) : QColor(Qt::transparent));
    p.drawRoundedRect(QRectF(1, 1, side - 2, side - 2), side / 4.0, side / 4.0);
    if (ticked) {
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygonF({QPointF(side * 0.25, side * 0.5), QPointF(side * 0.43, side * 0.7),
                                  QPointF(side * 0.75, side * 0.3)}));
    }
    // Ends painting before the image is copied into the list; the painter would otherwise stay
    // active on it until the return.
    p.end();
    return Image::withRepresentations({image}, QSizeF(side, side));
}

// Each call makes a new background and a new spinner, which have no parent until a dialog installs
// them. A test that wants to set the same views twice must keep the configurator and not call this
// again.
Dialog::Configurator fullConfigurator() {
    Dialog::Configurator c;
    c.continueBtnTitle = "Continue";
    c.skipBtnTitle = "Skip";
    c.checkBoxTitle = "Do not ask again";
    c.generalTitle = "Remove media resources?";
    c.subTitle = "Photos Library";
    c.message =
        "Previews and caches of the media library take 3.2 GB. They are made again when the library needs "
        "them; removing them frees the space now.";
    c.checkBoxTextStyle = style(12, font_weight::regular, kInk, ParagraphStyle::Alignment::left);
    c.controlsTop = 16;
    c.controlsLeading = 18;
    c.windowCornerRadius = 12;
    c.windowTitleStyle = style(12, font_weight::medium, kMuted, ParagraphStyle::Alignment::center);
    c.titleStyle = style(18, font_weight::semibold, kInk, ParagraphStyle::Alignment::center);
    c.subTitleStyle = style(13, font_weight::regular, kMuted, ParagraphStyle::Alignment::center);
    c.bodyMessageLabelStyle = style(13, font_weight::regular, kInk, ParagraphStyle::Alignment::left);
    c.statusLabelStyle = style(12, font_weight::regular, kMuted, ParagraphStyle::Alignment::left);
    c.applicationIcon = disc(kAccent, 64, true);
    c.bodyImageView = disc(kMuted, 48);
    c.checkboxImage = disc(kMuted, 16);
    c.checkboxAlternateImage = disc(kAccent, 16, true);
    auto* background = new ColoredView;
    background->setBackgroundColor(kWindow);
    // The same 12 as windowCornerRadius above, which the dialog gives to the footer's bottom
    // corners; with different values the footer would not follow the background's outline.
    background->setCornerRadius(12);
    background->setBorderColor(kLine);
    background->setBorderWidth(1);
    c.backgroundView = background;
    c.footerViewColor = kFooter;
    c.footerSeparatorColor = kLine;
    auto button = [](Color fill, Color text) {
        using M = CustomButtonStyleDefaultModifier;
        return compoundModifier({M::bgFill(ButtonPaintStyle::color(fill)), M::textColor(text), M::bgCornerRadius(8),
                                 M::font(FontSource::installed()->systemFont(13, font_weight::medium))});
    };
    c.skipButtonStyle = button(lightDarkColor(0xE4E7EC, 0x3A3D44), kInk);
    c.skipButtonHoverStyle = button(lightDarkColor(0xD8DCE2, 0x454951), kInk);
    c.continueButtonStyle = button(kAccent, Color(1, 1, 1));
    c.continueButtonHoverStyle = button(lightDarkColor(0x255FD0, 0x4F8AF7), Color(1, 1, 1));
    c.spinnerView = new Spinner;
    return c;
}

TEST(VXMediaResourcesRemoveDialogWC, aConfiguratorIsShownAtOnceInEveryView) {
    FlushDeletes flush;
    Dialog dialog;
    // The window is not shown in this test, so isVisible() would be false for everything.
    // isVisibleTo asks whether the view would be seen if the window were, which tells the views
    // hidden by buildWindow from the rest.
    EXPECT_FALSE(dialog.statusLabel()->isVisibleTo(dialog.window()));
    EXPECT_FALSE(dialog.spinnerView()->isVisibleTo(dialog.window()));
    const Dialog::Configurator c = fullConfigurator();
    dialog.setConfigurator(c);

    EXPECT_EQ(dialog.titleLabel()->attributedString().string(), "Remove media resources?");
    EXPECT_EQ(dialog.windowTitle()->attributedString().string(), "Remove media resources?");
    // One text, generalTitle, feeds both labels, so only the font shows that each got its own
    // style: 18 from titleStyle and 12 from windowTitleStyle.
    EXPECT_EQ(dialog.titleLabel()->attributedString().attributesAt(0).font->size, 18);
    EXPECT_EQ(dialog.windowTitle()->attributedString().attributesAt(0).font->size, 12);
    EXPECT_EQ(dialog.subTitleLabel()->attributedString().string(), "Photos Library");
    EXPECT_EQ(dialog.bodyMessageLabel()->attributedString().string(), c.message);
    EXPECT_EQ(dialog.dontShowAgainBtn()->attributedTitle().string(), "Do not ask again");
    // The alternate title has to match as well, or the wording could change when the box is
    // ticked.
    EXPECT_EQ(dialog.dontShowAgainBtn()->attributedAlternateTitle().string(), "Do not ask again");
    EXPECT_TRUE(dialog.dontShowAgainBtn()->image().isSameImage(c.checkboxImage));
    EXPECT_TRUE(dialog.dontShowAgainBtn()->alternateImage().isSameImage(c.checkboxAlternateImage));
    EXPECT_TRUE(dialog.applicationIconImgView()->image().isSameImage(c.applicationIcon));
    EXPECT_TRUE(dialog.bodyImageView()->image().isSameImage(c.bodyImageView));
    EXPECT_EQ(dialog.continueBtn()->title(), "Continue");
    EXPECT_EQ(dialog.skipBtn()->title(), "Skip");
    EXPECT_EQ(dialog.footerBackgroundView()->backgroundColor(), c.footerViewColor);
    EXPECT_EQ(dialog.footerBackgroundView()->cornerRadius(), 12);
    EXPECT_EQ(dialog.footerSeparatorView()->color(), c.footerSeparatorColor);
    EXPECT_EQ(dialog.footerContentTopSpace(), 0);
    // window() returns a plain QWidget; the cast holds because buildWindow creates exactly this
    // class.
    auto* window = static_cast<WindowWithCustomControlsImpl*>(dialog.window());
    EXPECT_EQ(window->controlsTop(), 16);
    EXPECT_EQ(window->controlsLeading(), 18);
    // The given view itself is installed, not a copy, and becomes a child of the container. The
    // same holds for the spinner below.
    EXPECT_EQ(dialog.installedBackgroundView(), c.backgroundView.data());
    EXPECT_EQ(c.backgroundView->parentWidget(), dialog.backgroundContainerView());
    EXPECT_EQ(dialog.spinner(), c.spinnerView.data());
    EXPECT_EQ(c.spinnerView->parentWidget(), dialog.spinnerView());
}

TEST(VXMediaResourcesRemoveDialogWC, aConfiguratorWithoutItsOptionalFieldsShowsNothingForThem) {
    FlushDeletes flush;
    Dialog dialog;
    Dialog::Configurator c;
    c.generalTitle = "Title";
    // The tags are there to show that a text without a generator goes in as it stands: they must
    // come out as characters and not be read as markup.
    c.message = "<b>Message</b>";
    dialog.setConfigurator(c);  // no generators, images, views or styles
    EXPECT_EQ(dialog.subTitleLabel()->attributedString().string(), "");
    EXPECT_EQ(dialog.bodyMessageLabel()->attributedString().string(), "<b>Message</b>");
    EXPECT_TRUE(dialog.applicationIconImgView()->image().isNull());
    EXPECT_EQ(dialog.installedBackgroundView(), nullptr);
    EXPECT_EQ(dialog.spinner(), nullptr);
    // Work can be shown without a spinner: the cast of the null pointer in setStatus gives null,
    // so no animation is started, and the status text goes in without a style.
    dialog.setStatus("Working", true);
    EXPECT_EQ(dialog.statusLabel()->attributedString().string(), "Working");
    dialog.window()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
    dialog.window()->grab();  // paints without any of them
}

TEST(VXMediaResourcesRemoveDialogWC, theSameViewsStayInPlaceAndReplacedOnesAreTakenOutAndKept) {
    FlushDeletes flush;
    Dialog dialog;
    Dialog::Configurator c = fullConfigurator();
    dialog.setConfigurator(c);
    // The counters go in after the first setConfigurator, so the children added by it are not
    // counted and both start from zero.
    ChildCounter background;
    ChildCounter spinner;
    dialog.backgroundContainerView()->installEventFilter(&background);
    dialog.spinnerView()->installEventFilter(&spinner);
    c.message = "Changed";
    dialog.setConfigurator(c);
    EXPECT_EQ(dialog.bodyMessageLabel()->attributedString().string(), "Changed");
    // Taking a view out and putting it back would end in the same place but send ChildRemoved and
    // ChildAdded on the way. A sum of zero shows that the views were not touched, although the
    // message changed.
    EXPECT_EQ(background.added + background.removed + spinner.added + spinner.removed, 0);

    // A QPointer becomes null when its object is deleted, so the ASSERT_TRUE below checks that the
    // replaced view still exists after it has lost its parent.
    QPointer<QWidget> first = c.backgroundView;
    c.backgroundView = new ColoredView;
    dialog.setConfigurator(c);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(dialog.installedBackgroundView(), c.backgroundView.data());
    // The new view must fill the container at once, without the window having been shown.
    EXPECT_EQ(c.backgroundView->geometry(), dialog.backgroundContainerView()->rect());
    c.backgroundView = first;  // set again: back in place
    dialog.setConfigurator(c);
    EXPECT_EQ(first->parentWidget(), dialog.backgroundContainerView());
}

TEST(VXMediaResourcesRemoveDialogWC, workInProgressDisablesTheButtonsAndTurnsTheSpinner) {
    FlushDeletes flush;
    Dialog dialog;
    const Dialog::Configurator c = fullConfigurator();
    dialog.setConfigurator(c);
    // The configurator keeps the spinner as a plain widget; fullConfigurator made it a Spinner, so
    // the cast back holds.
    auto* spinner = static_cast<Spinner*>(c.spinnerView.data());
    dialog.setStatus("Removing previews…", true);
    EXPECT_FALSE(dialog.continueBtn()->isEnabled());
    EXPECT_FALSE(dialog.skipBtn()->isEnabled());
    EXPECT_TRUE(dialog.statusLabel()->isVisibleTo(dialog.window()));
    EXPECT_TRUE(dialog.spinnerView()->isVisibleTo(dialog.window()));
    EXPECT_TRUE(spinner->turning);
    // The status label has no text until setStatus, so its style is looked up in the stored
    // configurator at that moment; size 12 comes from statusLabelStyle.
    EXPECT_EQ(dialog.statusLabel()->attributedString().attributesAt(0).font->size, 12);  // styled
    dialog.setStatus("", false);
    EXPECT_TRUE(dialog.continueBtn()->isEnabled());
    EXPECT_TRUE(dialog.skipBtn()->isEnabled());
    EXPECT_FALSE(dialog.statusLabel()->isVisibleTo(dialog.window()));
    EXPECT_FALSE(dialog.spinnerView()->isVisibleTo(dialog.window()));
    EXPECT_FALSE(spinner->turning);
    // One of each: the two setStatus calls account for them, so installing the spinner neither
    // started nor stopped it.
    EXPECT_EQ(spinner->starts, 1);
    EXPECT_EQ(spinner->stops, 1);
}

TEST(VXMediaResourcesRemoveDialogWC, theListenerHearsEveryChoiceWithTheCheckBoxAndTheDialogStaysOpen) {
    FlushDeletes flush;
    Dialog dialog;
    dialog.setConfigurator(fullConfigurator());
    dialog.window()->show();
    // With no listener set, the weak pointer locks to null and choose() returns without a report.
    // The list checked at the end therefore has four entries, not five.
    dialog.continueBtn()->sendAction();  // no listener yet: nothing
    auto listener = std::make_shared<Listener>();
    dialog.setListener(listener);
    dialog.continueBtn()->click();
    dialog.dontShowAgainBtn()->click();
    EXPECT_EQ(dialog.dontShowAgainBtn()->state(), control_state::on);
    dialog.skipBtn()->click();
    auto* window = static_cast<WindowWithCustomControlsImpl*>(dialog.window());
    ASSERT_NE(window->button(WindowButtonKind::close), nullptr);
    window->button(WindowButtonKind::close)->click();
    // Called directly, this takes the same path as the close button just clicked.
    dialog.performClose();
    // Continue comes first, with the box still off: (true, false). The box is then ticked, so
    // Skip, the close button and performClose each give (false, true).
    EXPECT_EQ(listener->choices,
              (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, true}, {false, true}}));
    // The dialog only reports; after four choices its window is still up, since closing is left to
    // the listener.
    EXPECT_TRUE(dialog.window()->isVisible());
}

TEST(VXMediaResourcesRemoveDialogWC, theFootersControlsAreReachedWithThePointerOnTheShownWindow) {
    // The footer's buttons and check box lie over its background view.
    FlushDeletes flush;
    Dialog dialog;
    dialog.setConfigurator(fullConfigurator());
    auto listener = std::make_shared<Listener>();
    dialog.setListener(listener);
    dialog.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
    // The background and the row of controls share one cell of the footer's grid, so their
    // stacking order decides which of them gets the pointer. The list must be empty before the
    // clicks below can mean anything.
    EXPECT_EQ(testsupport::coveredControls(dialog.window()), std::vector<std::string>{});
    testsupport::click(dialog.dontShowAgainBtn());
    EXPECT_EQ(dialog.dontShowAgainBtn()->state(), control_state::on);
    testsupport::click(dialog.continueBtn());
    testsupport::click(dialog.skipBtn());
    auto* window = static_cast<WindowWithCustomControlsImpl*>(dialog.window());
    ASSERT_NE(window->button(WindowButtonKind::close), nullptr);
    testsupport::click(window->button(WindowButtonKind::close));
    // Here the box is ticked before Continue, so the first pair is (true, true); Skip and the
    // close button follow with (false, true) each.
    EXPECT_EQ(listener->choices, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, true}}));
}

TEST(VXMediaResourcesRemoveDialogWC, theCheckBoxIsEightPointsWiderThanAPlainButton) {
    auto title = AttributedString::fromUtf8("Do not ask again");
    VXMediaResourcesCheckboxButtton box;
    KitButton plain;
    // The cast gives both entries of the list the type KitButton*, without which its element type
    // could not be deduced. Title and image are the same for both, so only the padding can make
    // their sizes differ.
    for (KitButton* b : {static_cast<KitButton*>(&box), &plain}) {
        b->setAttributedTitle(title);
        b->setImage(disc(kMuted, 16));
    }
    // The left padding of 4 counts twice in the width, 2 * 4 = 8, and the height stays that of a
    // plain button.
    EXPECT_EQ(box.sizeHint(), plain.sizeHint() + QSize(8, 0));
    EXPECT_EQ(box.cellClass().customTextPaddingLeft(), 4);
    EXPECT_EQ(box.cellClass().customTextPaddingTop(), 0);
    auto* cell = dynamic_cast<VXMediaResourcesCheckboxCell*>(box.cell());
    ASSERT_NE(cell, nullptr);
    // customTextPaddingLeft above is the value the cell offers; textPaddingLeft is the one in
    // force. They agree because the cell's constructor applies its own padding.
    EXPECT_EQ(cell->textPaddingLeft(), 4);
    EXPECT_EQ(box.buttonType(), KitButton::ButtonType::switchButton);
}

TEST(VXMediaResourcesRemoveDialogWC, onlyTheFootersBottomCornersAreRounded) {
    const QPainterPath path = bottomRoundedRectPath(QSizeF(200, 60), 12);
    EXPECT_TRUE(path.contains(QPointF(0.5, 0.5)));       // top left: square
    EXPECT_TRUE(path.contains(QPointF(199.5, 0.5)));     // top right: square
    // With radius 12 the corner's circle has its centre at (12, 48). The point (1, 59) is 11 away
    // in both directions, about 15.6 in all and more than 12, so it lies outside the outline.
    EXPECT_FALSE(path.contains(QPointF(1, 59)));         // bottom left: cut
    EXPECT_FALSE(path.contains(QPointF(199, 59)));       // bottom right: cut
    EXPECT_TRUE(path.contains(QPointF(100, 59.5)));
    // For a height of 10 the radius becomes min(200, 10) / 2 = 5, and the outline still spans the
    // whole bounds.
    EXPECT_EQ(bottomRoundedRectPath(QSizeF(200, 10), 12).boundingRect(), QRectF(0, 0, 200, 10));  // clamped
    // Bounds without an area give an empty path, whatever the radius.
    EXPECT_TRUE(bottomRoundedRectPath(QSizeF(0, 10), 4).isEmpty());
}

TEST(MediaResourcesDialogScreenshot, TheDialogWhileWorkRuns) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        // Declared after the look and before the dialog: at the end of each round the dialog goes
        // first, then its window is deleted, and only then is the look given up. The next round
        // starts without the old window.
        FlushDeletes flush;
        Dialog dialog;
        dialog.setConfigurator(fullConfigurator());
        dialog.setStatus("Removing previews… 1.4 GB of 3.2 GB", true);
        dialog.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
        const QImage picture = dialog.window()->grab().toImage();
        // Leaves 24 on each side (48 in all) and fills the sheet, so the window's translucent
        // corners are seen against a colour.
        QImage sheet(picture.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(kSampleWindow.qColor());
        // The temporary painter ends with this statement, so the sheet is finished when it is
        // saved on the next line.
        QPainter(&sheet).drawImage(QPoint(24, 24), picture);
        EXPECT_TRUE(saveScreenshot(sheet, "media_resources/remove_dialog_in_progress", look.suffix));
    }
}

}  // namespace
