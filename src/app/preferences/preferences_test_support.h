#pragma once

// Tests only: a fresh home with the built application's bundle for each preferences test, and a
// recorder of the improvement-programme choice.

#include <gtest/gtest.h>

#include <optional>

#include "analytics/settings/improvement_program_settings.h"
#include "app/preferences/preferences_wc.h"
#include "app/state/app_appearance.h"
#include "foundation/cached_settings.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/system_version.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

class RecordedProgramme final : public ImprovementProgramParticipation {
public:
    bool isParticipating() const override { return participating; }
    bool isDataSendingAllowed() const override { return participating; }
    std::optional<platform::PlistDate> participationStartDate() const override { return std::nullopt; }
    void setParticipating(bool on) override { participating = on; }
    bool participating = false;
};

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::UserDefaults::resetForTesting();
        resetCachedSettingsForTesting();
        AppAppearanceManager::shared().prepareBeforeAppWindowAppearsWithUserDefaults(
            platform::UserDefaults::standard());
    }
    void TearDown() override {
        PreferencesWC::resetSharedForTesting();
        platform::SystemVersion::reset();
        resetCachedSettingsForTesting();
        platform::UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home_;
    // The main queue runs from the Qt event loop (the sheet layer answers on it).
    platform::QtRunLoopAttachment attachment_;
};
