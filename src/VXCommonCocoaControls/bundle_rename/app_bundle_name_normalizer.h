#pragma once

// Which file name the application bundle should have, and the rename and relaunch under it.
//
// - An updated bundle can keep the file name of an earlier major version ("Sample 5.app" shown
//   as "Sample 6"): a file name one or two numbers behind its display name is renamed to it.
// - The move never replaces anything (renameat2 with RENAME_NOREPLACE). A bundle the user cannot
//   rename is left to the offer, which renames it through an AppBundlePrivilegedRenaming.
// - Relaunching starts the renamed bundle's program detached with this process's arguments,
//   less the first and any "-psn_*"; started means success.
// - Paths are bytes; every completion runs on the main thread. A normaliser stores nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bundle.h"

class AppBundlePrivilegedRenaming {
public:
    virtual ~AppBundlePrivilegedRenaming() = default;
    // Returns at once; the completion (success) comes later on the main thread.
    virtual void renameAppBundleWithPrivileges(const std::string& from, const std::string& to,
                                               std::function<void(bool success)> completion) = 0;
};

class AppBundleRenaming {
public:
    virtual ~AppBundleRenaming() = default;
    virtual std::string currentBundleURL() const = 0;
    virtual std::optional<std::string> displayName() const = 0;
    // A target only when the bundle needs a new name that the user's own rights cannot give it.
    virtual std::optional<std::string> privilegedRenameTargetURL() const = 0;
    virtual void renameWithPrivileges(const std::string& target, std::function<void(bool success)> completion) = 0;
    virtual bool relaunch(const std::string& at) = 0;
};

class AppBundleNameNormalizer : public AppBundleRenaming {
public:
    // What the normaliser asks of the system, replaceable in tests (CI may run as root, where
    // everything is writable).
    struct System {
        std::function<bool(const std::string& path)> isWritable;
        // Starts the program detached; whether it started.
        std::function<bool(const std::string& program, const std::vector<std::string>& arguments)> startProgram;
        // This process's arguments, the program first.
        std::function<std::vector<std::string>()> arguments;
        static System standard();
    };

    AppBundleNameNormalizer(platform::Bundle bundle, bool enableAutorename,
                            std::shared_ptr<AppBundlePrivilegedRenaming> privilegedRenamer,
                            System system = System::standard());

    // The main bundle with autorename on: whether the process must end now.
    static bool relaunchIfRenamedWithEnableAutorename(bool enableAutorename);
    static std::string preferredFileNameFor(const std::string& bundleURL, bool enableAutorename);

    static std::optional<std::pair<std::string, long long>> splitNumberSuffix(const std::string& text);
    static std::optional<std::string> preferredFileName(const std::string& currentFileName, const std::string& displayName);
    static std::optional<std::string> preferredBundleURL(const std::string& bundleURL, const std::string& displayName);
    // The arguments a relaunch passes on.
    static std::vector<std::string> keptArguments(const std::vector<std::string>& arguments);

    std::optional<std::string> renameTargetURL() const;
    bool canRenameWithoutPrivileges() const;
    bool renameAndRelaunchIfNeeded();

    std::string currentBundleURL() const override { return bundle_.bundlePath(); }
    std::optional<std::string> displayName() const override;
    std::optional<std::string> privilegedRenameTargetURL() const override;
    void renameWithPrivileges(const std::string& target, std::function<void(bool success)> completion) override;
    bool relaunch(const std::string& at) override;

private:
    platform::Bundle bundle_;
    const bool enableAutorename_;
    std::shared_ptr<AppBundlePrivilegedRenaming> privilegedRenamer_;
    System system_;
};
