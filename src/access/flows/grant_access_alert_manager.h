#pragma once

// GrantAccessAlertManager: the three sheets over the main window about folders a scan could not
// read: access required to scan a volume or folder, folders not scanned for lack of access or
// because they did not answer (with an optional do-not-show-again box), and the advice to rescan
// once access was granted.
//
// - Only the first button ("How to Allow Access", "Rescan") answers yes; closing the sheet any
//   other way answers no. The box's state is passed on; storing it is the caller's.
// - Folders that did not answer get no button to allow access, which cannot help with a hang: a
//   sheet naming only those has "OK" alone, and its answer is always no.
// - Paths enter the alerts' tagged text escaped, in one substitution: "%@" or "<b>" in a name
//   shows as written.
// - Holds nothing between calls. Without an alert maker the completion answers no at once.
//   Main thread only.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class GrantAccessAlertManager {
public:
    static GrantAccessAlertManager& shared();

    void showGrantAccessRequiredToScanIn(QObject* window, bool isVolume, const std::string& path,
                                         std::function<void(bool grant)> completion);
    // `notScannedFolders`: lines of the folders the permissions kept out; `unansweredFolders`: of
    // those that did not answer. One of them is not empty.
    void showGrantAccessIn(QObject* window, const std::vector<std::string>& notScannedFolders,
                           const std::vector<std::string>& unansweredFolders, bool showSuppress,
                           std::function<void(bool grant, bool suppress)> completion);
    void showRescanAdviceAfterGrantingAccessIn(QObject* window, std::function<void(bool rescan)> completion);
};
