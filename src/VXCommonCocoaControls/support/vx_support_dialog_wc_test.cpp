// The support dialog: what a send hands the e-mail action and the listener, the dialog without a
// configurator, when the check box shows, the background view, and the focus on becoming key.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTest>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"
#include "VXCommonCocoaControls/support/vx_support_dialog_wc.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "foundation/appearance.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "platform/qt_run_loop.h"
#include "testsupport/window_events.h"

namespace {

// Registered while the globals are initialised, so its set-up runs before the first test.
// googletest owns the object, so nothing here deletes it.
testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// What one createEmail call received, copied so that a test can still read it after the dialog has
// cleared its message.
struct Draft {
    std::string subject;
    std::string message;
    bool attach = false;
};

// Keeps the flag in a public field, so a test can see directly what checkboxClick wrote.
class FakeOwner : public NeedToAttachProfileDataSource {
public:
    explicit FakeOwner(bool attach) : attach(attach) {}
    bool isNeedToAttachProfileReport() const override { return attach; }
    void setIsNeedToAttachProfileReport(bool value) override { attach = value; }
    bool attach;
};

// A one-colour image of 16 by 16 points. It makes a configurator image non-null, which is what the
// check box rule looks at.
Image square(QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return Image::withRepresentations({image}, QSizeF(16, 16));
}

// Adds no attributes of its own. What counts in these tests is that the pointer is set: a null
// attachmentCheckboxStyle hides the check box.
std::shared_ptr<FixedLookGenerator> plain() { return std::make_shared<FixedLookGenerator>(TextAttributes{}); }

// Must be declared before the dialog that uses it: the createEmail callback holds a reference to
// it, and locals are destroyed in reverse order.
struct Recording {
    std::vector<Draft> drafts;
    std::vector<VXSupportDialogWC::UserAction> actions;
    // The mail program took each draft at once; else each outcome waits here.
    bool answersAtOnce = true;
    // Filled when answersAtOnce is false. A test then calls outcomes[i] itself to play the mail
    // program's answer to drafts[i].
    std::vector<VXSupportDialogWC::Configurator::EmailOutcome> outcomes;
};

// Sets the least that the tests share. The check box style and both of its images stay unset, so
// the box is hidden until a test adds all three.
VXSupportDialogWC::Configurator configurator(Recording& r) {
    VXSupportDialogWC::Configurator c;
    c.headerTitleStyle = plain();
    c.messageLabelStyle = plain();
    c.placeholderAttrStringStyle = plain();
    c.defaultAppName = "Ordwell";
    c.createEmail = [&r](const std::string& subject, const std::string& message, bool attach,
                         VXSupportDialogWC::Configurator::EmailOutcome outcome) {
        // Recorded before the outcome is told, because that call goes back into the dialog, which
        // may close and clear its message.
        r.drafts.push_back({subject, message, attach});
        if (r.answersAtOnce) {
            outcome(std::nullopt);
        } else {
            r.outcomes.push_back(std::move(outcome));
        }
    };
    return c;
}

// Sends the key events straight to the view, so neither focus nor an active window is needed. An
// empty text sends none.
void type(SupportDialogTextView* view, const QString& text) { QTest::keyClicks(view, text); }

}  // namespace

// The outcome comes within the createEmail call here, so draft, send, close and clearing are all
// done when the emit returns, without an event loop.
TEST(VXSupportDialogWCTest, ASendDraftsTheMessageTellsSendThenCloseAndClearsTheText) {
    struct Case {
        const char* name;
        // Missing and empty are two cases: std::nullopt leads to the subject "Support", while an
        // empty string is handed on as an empty subject.
        std::optional<std::string> customSubject;
        // Null stands for a configurator without a data owner, for which the attach flag is
        // expected to be true.
        std::shared_ptr<FakeOwner> owner;
        QString message;
        std::string subject;
        bool attach;
    };
    const Case cases[] = {
        {"the custom subject wins even empty", std::string(), std::make_shared<FakeOwner>(false), "It hangs", "", false},
        {"without one the support subject", std::nullopt, std::make_shared<FakeOwner>(true), "Hello", "Support", true},
        {"without a data owner the flag is on", std::nullopt, nullptr, "Hi", "Support", true},
        {"an empty message still makes a draft", std::string(), nullptr, "", "", true},
    };
    // Each case gets a dialog and a recording of its own, so no text or action is carried over
    // from the case before.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Recording r;
        VXSupportDialogWC dialog;
        auto c = configurator(r);
        c.emailCustomSubject = test.customSubject;
        c.attachProfileDataOwner = test.owner;
        dialog.setConfigurator(c);
        dialog.setOnUserAction([&r](VXSupportDialogWC::UserAction a) { r.actions.push_back(a); });
        type(dialog.messageTextView(), test.message);

        // Raises the button's signal without a pointer event, so the result does not depend on
        // what lies over the button.
        emit dialog.sendButton()->actionSent();

        // Has to be an ASSERT: the next lines read drafts[0], which does not exist when no draft
        // was made.
        ASSERT_EQ(r.drafts.size(), 1u);
        EXPECT_EQ(r.drafts[0].subject, test.subject);
        EXPECT_EQ(r.drafts[0].message, test.message.toStdString());
        EXPECT_EQ(r.drafts[0].attach, test.attach);
        // Comparing the whole vector checks the order, the flag and that nothing else was told.
        // With the owner at true, it is send(true) followed by close().
        EXPECT_EQ(r.actions, (std::vector{VXSupportDialogWC::UserAction::send(test.attach),
                                          VXSupportDialogWC::UserAction::close()}));
        EXPECT_TRUE(dialog.messageTextView()->toPlainText().isEmpty());
        EXPECT_FALSE(dialog.window()->isVisible());
    }
}

// Without a configurator there is no createEmail, so the listener hears close alone and no send.
TEST(VXSupportDialogWCTest, WithoutAConfiguratorTheBoxIsOnAndSendOnlyClosesAndClears) {
    VXSupportDialogWC dialog;
    std::vector<VXSupportDialogWC::UserAction> actions;
    dialog.setOnUserAction([&](VXSupportDialogWC::UserAction a) { actions.push_back(a); });
    EXPECT_TRUE(dialog.window()->isVisible()) << "shown from the start";
    // The awake step found no data owner, and the box is on in that case.
    EXPECT_EQ(dialog.attachmentCheckbox()->state(), control_state::on);
    EXPECT_EQ(dialog.sendButton()->title(), "Preview and Send");
    type(dialog.messageTextView(), "kept?");

    emit dialog.sendButton()->actionSent();
    EXPECT_EQ(actions, std::vector{VXSupportDialogWC::UserAction::close()});
    EXPECT_TRUE(dialog.messageTextView()->toPlainText().isEmpty());
}

TEST(VXSupportDialogWCTest, ClosingWithoutASendKeepsTheTextAndTheBoxWritesItsOwner) {
    Recording r;
    VXSupportDialogWC dialog;
    auto owner = std::make_shared<FakeOwner>(false);
    auto c = configurator(r);
    c.attachProfileDataOwner = owner;
    dialog.setConfigurator(c);
    // The constructor had already run the awake step when the owner arrived, so the owner's false
    // does not reach the box and the two differ until a click.
    EXPECT_EQ(dialog.attachmentCheckbox()->state(), control_state::on) << "the owner is read only when the window wakes";

    // checkboxClick does not toggle; it writes the state that the box has by then, so the state is
    // set first. The owner began at false, so it is the second round, back to true, that proves
    // the write.
    dialog.attachmentCheckbox()->setState(control_state::off);
    dialog.checkboxClick();
    EXPECT_FALSE(owner->attach);
    dialog.attachmentCheckbox()->setState(control_state::on);
    dialog.checkboxClick();
    EXPECT_TRUE(owner->attach);

    type(dialog.messageTextView(), "draft");
    // Closes without going through a send, so no draft is made and the text stays.
    dialog.closeWindow();
    EXPECT_TRUE(r.drafts.empty());
    EXPECT_EQ(dialog.messageTextView()->toPlainText(), "draft");
    // Closing hides the window and does not destroy it, which is why the same text view can show
    // the draft again.
    dialog.window()->show();
    EXPECT_EQ(dialog.messageTextView()->toPlainText(), "draft") << "the same window shows again";
}

// Leaves out each of the three parts in turn, then all of them, so a rule that looked at just one
// or two would fail a case.
TEST(VXSupportDialogWCTest, TheCheckBoxShowsOnlyWithItsStyleAndBothImages) {
    struct Case {
        const char* name;
        bool style, image, alternate;
    };
    const Case cases[] = {
        {"all three", true, true, true},       {"no style", false, true, true},
        {"no image", true, false, true},       {"no alternate image", true, true, false},
        {"none of them", false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Recording r;
        VXSupportDialogWC dialog;
        auto c = configurator(r);
        // A part that the case leaves out keeps its default, a null pointer or a null image.
        if (test.style) c.attachmentCheckboxStyle = plain();
        if (test.image) c.checkboxImage = square(Qt::red);
        if (test.alternate) c.checkboxAlternateImage = square(Qt::green);
        dialog.setConfigurator(c);

        const bool shown = test.style && test.image && test.alternate;
        QWidget* box = dialog.attachmentCheckbox();
        // isHidden() tells the box's own flag. isVisible() would also depend on whether its
        // parents are shown.
        EXPECT_EQ(!box->isHidden(), shown);
        const auto& loop = dialog.keyViewLoop();
        // The key-view loop has to follow the box: a hidden box left in it would be a stop for Tab
        // that the user cannot see.
        EXPECT_EQ(std::find(loop.begin(), loop.end(), box) != loop.end(), shown);
        // The ends of the loop are the same in all cases, so taking the box out or putting it in
        // must not move the header or the send button.
        EXPECT_EQ(loop.front(), dialog.headerTitle());
        EXPECT_EQ(loop.back(), dialog.sendButton());
        const std::vector<QObject*> children = accessibilityChildren(dialog.window()->contentView());
        EXPECT_EQ(std::find(children.begin(), children.end(), box) != children.end(), shown);
        // The send button is there in every case, so a missing box cannot be explained by an empty
        // list of children.
        EXPECT_NE(std::find(children.begin(), children.end(), dialog.sendButton()), children.end());
        if (shown) {
            EXPECT_EQ(dialog.attachmentCheckbox()->titleLabel()->attributedString().string(),
                      "Attach profile report to help us resolve the issue ASAP");
        }
    }
}

TEST(VXSupportDialogWCTest, TheSameBackgroundViewStaysAndAnotherReplacesIt) {
    Recording r;
    VXSupportDialogWC dialog;
    auto c = configurator(r);
    // Held in a QPointer, which turns null when the view is deleted; the checks below read the
    // deletion from that. The view has no parent until the dialog installs it.
    QPointer<QWidget> first = new ColoredView;
    c.backgroundView = first;
    dialog.setConfigurator(c);
    ASSERT_EQ(first->parentWidget(), dialog.backgroundContainerView());

    // Applies everything again with the same view, which must be recognised and neither deleted
    // nor taken out.
    dialog.setConfigurator(c);
    // Delivers pending deleteLater() calls now. Without this a view marked for deletion would
    // still look alive in the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), dialog.backgroundContainerView());
    EXPECT_EQ(dialog.installedBackgroundView(), first.data());

    // The configurator c now names the second view, so applying it is what replaces the first one.
    QPointer<QWidget> second = new ColoredView;
    c.backgroundView = second;
    dialog.setConfigurator(c);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "taken out and deleted";
    EXPECT_EQ(second->parentWidget(), dialog.backgroundContainerView());
    // Qt stacks child widgets in the order of this list, with the first at the bottom, so index 0
    // keeps the background behind its siblings.
    EXPECT_EQ(dialog.backgroundContainerView()->children().indexOf(second.data()), 0) << "below the other subviews";
}

TEST(VXSupportDialogWCTest, BecomingKeyPutsTheCursorInTheMessage) {
    Recording r;
    VXSupportDialogWC dialog;
    dialog.setConfigurator(configurator(r));
    QWidget other;
    other.show();
    // Another window is made active first, so that activating the dialog later is a real change
    // and sends its event.
    QApplication::setActiveWindow(&other);
    // Puts the dialog's focus on another control. Without the step on becoming key, the focus
    // would come back to this button.
    dialog.sendButton()->setFocus();
    ASSERT_FALSE(dialog.messageTextView()->hasFocus());

    QApplication::setActiveWindow(dialog.window());
    // Activation and focus may take some turns of the event loop, so the test waits up to two
    // seconds for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.messageTextView()->hasFocus(); }, 2000));
}

TEST(VXSupportDialogWCTest, TheConfiguratorSetsTitlePromptAndIdentifiers) {
    Recording r;
    VXSupportDialogWC dialog;
    dialog.setConfigurator(configurator(r));
    // The title is built from defaultAppName: "Ordwell" gives "Ordwell Support", both for the
    // window and for the header.
    EXPECT_EQ(dialog.window()->windowTitle(), "Ordwell Support");
    EXPECT_EQ(dialog.headerTitle()->attributedString().string(), "Ordwell Support");
    EXPECT_EQ(dialog.messageLabel()->attributedString().string(),
              "Provide your feedback, bug report or improvement suggestion");
    // The prompt is also the message box's accessible name, so the two must change together.
    EXPECT_EQ(dialog.messageTextView()->accessibleName().toStdString(), dialog.messageLabel()->attributedString().string());
    EXPECT_EQ(dialog.window()->objectName(), "supportDialog.window");
    EXPECT_EQ(dialog.messageTextView()->objectName(), "supportDialog.message.textView");
    EXPECT_EQ(dialog.sendButton()->objectName(), "supportDialog.send.button");
    EXPECT_EQ(dialog.messageTextView()->placeholderAttrString()->string(), "Text");
}

TEST(VXSupportDialogWCTest, ATitleTooLongForTheDialogTruncatesAtItsTail) {
    Recording r;
    VXSupportDialogWC dialog;
    auto c = configurator(r);
    // All three parts are needed here, as a hidden box would have no place in the layout to
    // measure.
    c.attachmentCheckboxStyle = plain();
    c.checkboxImage = square(Qt::red);
    c.checkboxAlternateImage = square(Qt::green);
    dialog.setConfigurator(c);
    SupportDialogCheckboxButtton* box = dialog.attachmentCheckbox();
    const int width = dialog.window()->width();
    // A title as long as a translation may make it: the dialog keeps its width.
    const QString title = QStringLiteral(
        "Attach the profile report and the logs of the last seven days to help us resolve the issue as soon as possible");
    box->setAttributedTitle(AttributedString(title));
    // Asks for the old width once more. If the long title had raised the layout's minimum, the
    // window would come out wider and the check below would see it.
    dialog.window()->resize(width, dialog.window()->height());
    dialog.window()->show();
    // Lets the layout run and the label shorten its text before anything is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.window()->width(), width);
    AttributedLabel* label = box->titleLabel();
    ASSERT_TRUE(label);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Attach the profile"))) << shown.toStdString();
    // U+2026 is the ellipsis. With the start of the title intact, it shows that the cut is at the
    // tail.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('\n'))) << shown.toStdString();
    // The box and its label keep clear of the send button.
    EXPECT_LE(label->geometry().right(), box->width() - 1);
    EXPECT_LE(box->geometry().right(), dialog.sendButton()->geometry().left());
    // The dialog's own title fits whole.
    box->setAttributedTitle(AttributedString(QStringLiteral("Attach profile report")));
    // The shorter title needs a layout of its own; after it no ellipsis may be left over from the
    // long one.
    QApplication::processEvents();
    EXPECT_EQ(label->shownText(), QStringLiteral("Attach profile report"));
}

namespace {

using alert_test::shownAlert;

// Reads the text from the alert window's label, so the tests compare what is shown to the user.
std::string informativeOf(const VXAlert& alert) {
    return alert.customAlertWindow().informativeTextLabel->attributedString().string();
}

// The link carries an address because the alert names it: the test below looks for that address in
// the informative text.
const LinkOpenFailure kNoMailProgram{QUrl("mailto:support@velmora.com"), LinkOpenFailure::Reason::noProgramForLink, 3};

// A shown dialog whose drafts wait for their outcome, under the alerts' look, with the main queue
// run by Qt's loop as in the program.
class SupportDialogSendTest : public testing::Test {
protected:
    void SetUp() override {
        VXAlertsManager::shared().setStyles(alert_test::lookFor(Appearance::light));
        // createEmail reads this through its reference at each send, so the drafts of these tests
        // wait in r.outcomes until a test answers them.
        r.answersAtOnce = false;
        dialog.setConfigurator(configurator(r));
        // The tests click with a pointer, which needs the window to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
    }
    // The styles sit in a shared manager that outlives the fixture, so they are put back for the
    // tests that follow.
    void TearDown() override { VXAlertsManager::shared().resetStylesForTesting(); }

    // Members are built in this order and destroyed in reverse, so the queue attachment and the
    // recording both outlive the dialog that uses them.
    platform::QtRunLoopAttachment mainQueue;
    Recording r;
    VXSupportDialogWC dialog;
};

}  // namespace

// No mail program took the draft: the window stays with the text as typed, and the alert over it
// says why and copies the text. A later send that a mail program takes closes and clears.
TEST_F(SupportDialogSendTest, WithoutAMailProgramTheWindowKeepsTheTextAndTheAlertCopiesIt) {
    // Typed in three steps below, because the line break has to come from the Return key.
    const QString text = QStringLiteral("The scan stops at 40 %\nevery time.");
    testsupport::click(dialog.messageTextView()->viewport());
    testsupport::keyClicks(dialog.messageTextView(), QStringLiteral("The scan stops at 40 %"));
    testsupport::keyClick(dialog.messageTextView(), Qt::Key_Return);
    testsupport::keyClicks(dialog.messageTextView(), QStringLiteral("every time."));
    ASSERT_EQ(dialog.messageTextView()->toPlainText(), text);
    // A known content, so that the later check proves the copy and cannot pass on something that
    // was there before.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    testsupport::click(dialog.sendButton());
    ASSERT_EQ(r.drafts.size(), 1u);
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_TRUE(dialog.window()->isVisible()) << "the window waits for the mail program";
    // Plays the failure answer. No timer has closed the window yet, so the text is still in place.
    r.outcomes[0](kNoMailProgram);

    // The alert is shown from the event loop and not within the call above, so the test has to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() != nullptr; }, 5000)) << "the user is told";
    const std::shared_ptr<VXAlert> alert = shownAlert();
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(dialog.messageTextView()->toPlainText(), text);
    EXPECT_EQ(alert->messageText(), "The e-mail could not be written");
    EXPECT_NE(informativeOf(*alert).find("No mail program is set up to write to support@velmora.com."), std::string::npos)
        << informativeOf(*alert);
    EXPECT_EQ(alert->customAlertWindow().firstButton->title(), "OK");
    EXPECT_EQ(alert->customAlertWindow().secondButton->title(), "Copy Text");
    testsupport::click(alert->customAlertWindow().secondButton.data());
    ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() == nullptr; }, 5000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(dialog.messageTextView()->toPlainText(), text);

    // The alert's window may still cover the button for a moment after it closes; a click sent too
    // early would not arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::reachable(dialog.sendButton()); }, 5000))
        << testsupport::describe(testsupport::widgetUnder(dialog.sendButton()));
    testsupport::click(dialog.sendButton());
    // The second send brings an outcome of its own. The first one is used up, since an outcome may
    // be told at most once.
    ASSERT_EQ(r.outcomes.size(), 2u);
    r.outcomes[1](std::nullopt);
    EXPECT_FALSE(dialog.window()->isVisible());
    EXPECT_TRUE(dialog.messageTextView()->toPlainText().isEmpty());
}

// A mail program that says nothing for a moment is taken to show the draft; should it fail after
// all, the window comes back with the text.
TEST_F(SupportDialogSendTest, AMailProgramThatRunsOnClosesTheWindowAndALateFailureBringsTheTextBack) {
    testsupport::keyClicks(dialog.messageTextView(), QStringLiteral("Hello"));
    testsupport::click(dialog.sendButton());
    // A second click while the first draft has no outcome yet must be ignored, or the user would
    // get two drafts.
    testsupport::click(dialog.sendButton());
    EXPECT_EQ(r.drafts.size(), 1u) << "one draft while the first is on its way";
    // No outcome is told here, so the dialog's own wait closes the window. The ten seconds are a
    // limit for the test, not the length of that wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.window()->isVisible(); }, 10000));
    EXPECT_TRUE(dialog.messageTextView()->toPlainText().isEmpty());

    // By now the message box is empty, so the text that comes back must be the copy kept with that
    // send.
    r.outcomes[0](kNoMailProgram);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() != nullptr; }, 5000));
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(dialog.messageTextView()->toPlainText(), "Hello");
    testsupport::click(shownAlert()->customAlertWindow().firstButton.data());
    ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() == nullptr; }, 5000));
}
