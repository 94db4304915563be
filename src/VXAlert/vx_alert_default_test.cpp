/*
 * Checks the QMessageBox alert's texts and check box without showing it, then its answers through
 * a real sheet, and last the choice between the two alert types. That last test works on the
 * process-wide manager and alert maker, so it undoes its own registrations.
 */
#include "VXAlert/vx_alert_default.h"

#include <gtest/gtest.h>

#include <QTest>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "foundation/text/styled_text_bridge_core.h"

namespace {

TEST(VXAlertDefault, TaggedTextsShowPlainAndAnEscapedFileNameLiterally) {
    VXAlertDefault alert;
    // Read as markup, this name would come out as "a&b.txt", so a missing escape or a second
    // resolving shows up.
    const std::string fileName = "<b>a&amp;b</b>.txt";
    alert.setMessageText("Remove <b>one</b> item?");
    alert.setInformativeText("\u201c" + StyledTextBridgeCore::prepareString(fileName) + "\u201d is moved to the Trash.");
    EXPECT_EQ(alert.messageText(), "Remove one item?");
    EXPECT_EQ(alert.informativeText(), "\u201c" + fileName + "\u201d is moved to the Trash.");
    EXPECT_EQ(alert.alert().textFormat(), Qt::PlainText);

    // The check box has no handle until it is shown.
    EXPECT_EQ(alert.suppressionButton(), nullptr);
    alert.setShowsSuppressionButton(true);
    ASSERT_NE(alert.suppressionButton(), nullptr);
    alert.suppressionButton()->setState(1);
    EXPECT_TRUE(alert.alert().checkBox()->isChecked());
    EXPECT_FALSE(alert.isResponseAlternated(1000));
}

TEST(VXAlertDefault, ASheetAnswersWithTheButtonsPlace) {
    alert_test::SheetParent parent;
    // A sheet with a handler calls `shared_from_this`, so this alert must be owned by a
    // shared_ptr.
    auto alert = std::make_shared<VXAlertDefault>();
    alert->addButtons({"Continue", "Wait more"});
    long answer = -1;
    bool alternateCalled = false;
    // Called through the protocol to reach its form with an alternate handler.
    VXAlertProtocol& asked = *alert;
    asked.beginSheetModalForWindow(parent.window.get(), [&](long response) { answer = response; },
                                   [&](long) { alternateCalled = true; });
    QTest::qWait(20);
    // Index 1 is "Wait more", hence 1000 + 1.
    qobject_cast<QPushButton*>(alert->alert().buttons().at(1))->click();
    QTRY_COMPARE_WITH_TIMEOUT(answer, 1001L, 2000);
    EXPECT_FALSE(alternateCalled);

    // An alert on the stack will do here: without a window the call returns before
    // `shared_from_this`.
    VXAlertDefault orphan;
    long orphanAnswer = -1;
    orphan.beginSheetModalForWindow(nullptr, [&](long response) { orphanAnswer = response; });
    EXPECT_EQ(orphanAnswer, 0) << "no window: 0 at once";
}

TEST(VXAlertFactory, ThePlainAlertUntilStylesAreSetThenTheCustomOne) {
    VXAlertsManager manager;
    EXPECT_NE(dynamic_cast<VXAlertDefault*>(VXAlertPackage::makeAlert(manager).get()), nullptr);
    manager.setStyles(VXCustomAlertWindowConfig());
    const auto custom = VXAlertPackage::makeAlert(manager);
    ASSERT_NE(dynamic_cast<VXAlert*>(custom.get()), nullptr);
    // VXAlert::make() registered the alert with the shared manager, not the local one; left there,
    // it would outlive the test.
    VXAlertsManager::shared().remove(static_cast<VXAlert*>(custom.get()));

    VXAlertPackage::registerAlertMaker();
    // Relies on the shared manager having no styles at this point.
    EXPECT_NE(dynamic_cast<VXAlertDefault*>(VXAlertFactory::makeAlert().get()), nullptr);
    {
        const alert_test::SharedLook look(VXCustomAlertWindowConfig{});
        // The maker is not registered again: it asks the shared manager anew and now finds styles.
        const auto made = VXAlertFactory::makeAlert();
        ASSERT_NE(dynamic_cast<VXAlert*>(made.get()), nullptr);
        VXAlertsManager::shared().remove(static_cast<VXAlert*>(made.get()));
    }
    // Later tests must not inherit this maker.
    VXAlertFactory::setMaker({});
}

}  // namespace
