/*
 * Tests the permission answers, the administrator rule and the program runner. Permissions are
 * checked against user defaults in a temporary home, and the administrator rule with made-up group
 * ids. The runner starts real programs, so these tests need a POSIX shell and the usual
 * command-line tools.
 */
#include "foundation/permission_state.h"

#include <gtest/gtest.h>

#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

TEST(PermissionStateTest, GrantedUnlessTheSettingOrATestDenies) {
    testsupport::ScopedHome home;
    // Reset after the temporary home is in place, so that settings loaded earlier do not leak into
    // this test; the reset at the end does the same for later ones.
    platform::UserDefaults::resetForTesting();
    using M = SecurityAndPrivacyAccessManager;
    using P = SecuryAndPrivacyPermissionType;
    EXPECT_TRUE(M::hasAccess(P::fullDisk));
    EXPECT_TRUE(M::hasAccess(P::automation));
    platform::UserDefaults::standard()->setBool(true, M::kFullDiskDeniedKey);
    EXPECT_FALSE(M::hasAccess(P::fullDisk));
    EXPECT_FALSE(SecurityAndPrivacyAccessManagerObjc::isFullDiskAccessGranted());
    EXPECT_TRUE(M::hasAccess(P::automation));
    // The setting still says denied, so a granted answer proves that the override comes first.
    M::setAnswerForTesting(P::fullDisk, true);
    EXPECT_TRUE(M::hasAccess(P::fullDisk));
    // Clears the override, which would otherwise outlive this test.
    M::setAnswerForTesting(P::fullDisk, std::nullopt);
    EXPECT_EQ(M::settingsURL(P::automation),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
    platform::UserDefaults::resetForTesting();
}

TEST(PermissionStateTest, UserDescriptionRule) {
    using U = VXUserDescription;
    const std::vector<std::pair<std::string, gid_t>> groups{{"sudo", 27}, {"admin", 110}};
    EXPECT_EQ(U::describe("anna", {1000, 27}, groups), "anna is sudo");
    EXPECT_EQ(U::describe("anna", {1000, 110}, groups), "anna is admin");
    // With no match, the first group present is the one named.
    EXPECT_EQ(U::describe("bob", {1001}, groups), "bob is not sudo");
    EXPECT_EQ(U::describe(std::nullopt, {27}, groups), std::nullopt);
    EXPECT_EQ(U::describe("bob", {1001}, {}), std::nullopt);
    // The live system answers in one of its forms (or none when it has no such group).
    if (auto live = U::userDescription()) {
        // The phrase " is " also occurs in "is not", so either form passes.
        EXPECT_NE(live->find(" is "), std::string::npos);
    }
}

TEST(PermissionStateTest, FixedCommandsByArgumentVector) {
    VXLiteShellManagerImpl shell;
    // Both streams share one pipe, so the error text follows the output. The last argument becomes
    // the shell's $0 and is not expanded.
    EXPECT_EQ(shell.run({"sh", "-c", "printf out; printf err >&2", "$(ignored)"}), "outerr");
    EXPECT_EQ(shell.run({"printf", "%s", "$(touch /nonexistent/x); ; | &"}), "$(touch /nonexistent/x); ; | &");
    // printf turns the octal escape into the byte 0xFF, which cannot begin a UTF-8 sequence.
    EXPECT_EQ(shell.run({"printf", "\\377"}), std::nullopt);  // ran, but not UTF-8
    EXPECT_EQ(shell.run({"ordwell-no-such-program"}), std::nullopt);
    EXPECT_EQ(shell.run({}), std::nullopt);
    // Success without output is an empty string, distinct from the nullopt of a failure.
    EXPECT_EQ(shell.run({"true"}), "");
    EXPECT_EQ(VXCommonShellInfoRequest::commandForType(VXCommonShellInfoRequestType::loginConsoleRight).front(),
              "security");
    auto arch = VXCommonShellInfoRequest::makeRequestWithType(VXCommonShellInfoRequestType::machineArchitecture);
    ASSERT_TRUE(arch.has_value());
    EXPECT_FALSE(arch->empty());
}

// The limit covers the whole run, not only the output; a failing command has no answer.
TEST(PermissionStateTest, ProgramsThatHangOrFailGiveNoAnswer) {
    VXLiteShellManagerImpl shell;
    // The second case reaches end of file early and so exercises the wait for the exit. In the
    // third the shell ends at once, but its background child keeps the pipe open, so "started" is
    // discarded when the limit passes.
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        double limit;
    } cases[] = {
        {"sleeps past the limit", {"sleep", "5"}, 0.1},
        {"closes its output, then sleeps past the limit", {"sh", "-c", "exec >&- 2>&-; sleep 5"}, 1.0},
        {"leaves a child holding the output", {"sh", "-c", "sleep 5 & echo started"}, 0.5},
        {"exits with a failure after writing its error", {"sh", "-c", "echo 'no such thing'; exit 3"}, 5.0},
        {"is ended by a signal", {"sh", "-c", "echo partial; kill -KILL $$"}, 5.0},
        {"false", {"false"}, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell.run(c.argv, c.limit), std::nullopt);
    }
}

}  // namespace
