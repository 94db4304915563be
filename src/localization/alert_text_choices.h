#pragma once

// Which texts the alerts about access, unread folders and a vanished folder show, chosen once
// here so that every screen that shows them agrees.

#include <string>
#include <string_view>
#include <vector>

#include "localization/alert_texts.h"

namespace localization {

enum class ScanLocationKind : int { volume = 0, folder = 1 };

// Access is needed to scan the location at locationPath.
AlertTexts grantAccessRequiredToScanAlert(ScanLocationKind kind, std::string_view locationPath);

// A scan could not read these folders: the singular texts for exactly one folder, else the plural
// ones with the paths one per line.
AlertTexts inaccessibleFoldersAlert(const std::vector<std::string>& folderPaths);

// The advice to rescan after access was granted.
AlertTexts rescanAdviceAlert();

// A chosen folder no longer exists; the first button removes it from the sidebar.
AlertTexts folderDoesNotExistAlert(std::string_view folderPath);

// The sidebar command that removes the selected folder.
std::string removeFolderCommandTitle(bool folderIsRecent);

}  // namespace localization
