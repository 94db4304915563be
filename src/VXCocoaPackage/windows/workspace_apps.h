#pragma once

// Starting an application by its identifier, and the icon of a file.
//
// - An application identifier is the reverse-DNS name of a desktop entry: "<id>.desktop" in the
//   XDG application folders ($XDG_DATA_HOME/applications first, then those of $XDG_DATA_DIRS).
//   The first entry found is started with "gio launch <entry>", by argument vector; the answer
//   does not wait for the application to come up.
// - On (emulated) systems of version 26 and later a user's Trash and a user's public drop box get
//   the plain folder icon; the users' folder is the folder that holds $HOME.
// - Main thread only.

#include <QAbstractFileIconProvider>

#include <memory>
#include <optional>
#include <string>

#include "foundation/image.h"

class WorkspaceLauncher;

// The desktop entry of the application, or none (also for an identifier that is no plain file name).
std::optional<std::string> desktopEntryForBundleId(const std::string& bundleId);
// Starts it; false when there is no such application or it could not be started.
bool openAppWithBundleId(const std::string& bundleId);
// Replaces what starts programs (none: the real one again).
void setAppLauncherForTesting(std::shared_ptr<WorkspaceLauncher> launcher);

// Some image for every path; `icons` stands in for the desktop's icons (tests).
Image vxIconForFile(const std::string& path, const QAbstractFileIconProvider* icons = nullptr);
