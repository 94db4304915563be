#pragma once

// The info popover of an outline row that cannot be collected, and the one open popover of a
// list, which points at an invisible anchor over the row's info button. Main thread only.

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

#include "lists/lists_radial_controller.h"
#include "collection/selection_lock_reason.h"

class MessagePopoverController;

// The info popover of a row that cannot be collected: none without a message; the hidden
// reasons offer the preferences.
std::unique_ptr<MessagePopoverController> lockReasonPopover(const SelectionLockReason& reason,
                                                            const std::function<void()>& showPreferences);
bool isPopoverOpen(const MessagePopoverController* popover);
// The list's one invisible widget over `button` that popovers point at, made inside `viewport`
// on first use.
QWidget* placePopoverAnchor(QPointer<QWidget>& anchor, QWidget* viewport, const QRectF& button);
// Opens `popover` beside `relative` in place of the open one. The diagram hides its highlighted
// sector and hint meanwhile; on close the one `diagramOnClose` answers then (if any) shows them
// again.
void showInfoPopover(std::unique_ptr<MessagePopoverController>& open, std::unique_ptr<MessagePopoverController> popover,
                     QWidget* relative, ListsRadialController* diagram,
                     const std::function<ListsRadialController*()>& diagramOnClose);
