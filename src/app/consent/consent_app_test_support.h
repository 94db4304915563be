#pragma once

// What the tests of the consent step share: the package bundle the consent window needs, a
// fresh home with fresh defaults per test, and the main queue serviced from the Qt loop.

#include <gtest/gtest.h>

#include <QTest>

#include "VXCommonCocoaControls/consent/consent_test_support.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

// The improvement box set as a test wants it, whatever the region rule gave.
inline void setImprovementBox(VXPrivacyPolicyWC& wc, bool on) { wc.improvementCheckbox()->setState(on ? 1 : 0); }

class ConsentAppTest : public ::testing::Test {
protected:
    ConsentAppTest() { platform::UserDefaults::resetForTesting(); }
    ~ConsentAppTest() override {
        QTest::qWait(20);  // what went to the main queue goes before the next test
        platform::UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home_;
    platform::QtRunLoopAttachment attachment_;
};
