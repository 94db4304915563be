#pragma once

// What the user is told when a link cannot be opened (VXWorkspace::openURL's failures, and the
// folders VXWorkspace asked xdg-open to show): an alert that names the address, says why, and
// offers to copy it.
//
// - The alert is the alert package's (its styled look once the application set one), a sheet of
//   the active window, else of the first visible window; with no window at all only standard
//   error hears of it.
// - "OK" (the default) closes it; "Copy Link" puts the address, as it was handed to xdg-open, on
//   the clipboard and closes it.
// - A "file:" link is a folder the file manager was asked to show: the alert names its path, says
//   why no file manager showed it, and "Copy Path" copies the path.
// - A mail draft that no mail program took has an alert of its own, over the window that holds
//   the draft's text: it names the recipient, says why, and "Copy Text" copies the text.
// - Main thread only.

#include <QWidget>

#include <memory>
#include <string>

#include "foundation/vx_alert_protocol.h"
#include "foundation/workspace_helpers.h"

namespace LinkFailureAlert {

// The address as the alert shows it and copies it.
std::string addressText(const LinkOpenFailure& failure);
// The alert's informative text (tagged): the address, a blank line, why and what to do.
std::string informativeText(const LinkOpenFailure& failure);
// Shows the alert as a sheet of `window`; none (nothing shown) without a window.
std::shared_ptr<VXAlertProtocol> show(const LinkOpenFailure& failure, QWidget* window);
// The informative text of a draft's failure (its link "mailto:" and the recipient).
std::string mailDraftInformativeText(const LinkOpenFailure& failure);
// Shows the draft's failure as a sheet of `window`, "Copy Text" copying `text`; none without a window.
std::shared_ptr<VXAlertProtocol> showMailDraftFailure(const LinkOpenFailure& failure, const std::string& text,
                                                      QWidget* window);
// The window a failure is shown over: the active one, else the first visible one; or none.
QWidget* windowForAlert();
// Makes this alert the workspace's link failure handler.
void install();

}  // namespace LinkFailureAlert
