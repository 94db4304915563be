/*
 * Makes the popover that explains why a row is locked, gives it a widget to point at and shows it,
 * with at most one kept open through the caller's pointer. A caller builds the popover, checks it
 * for null, places the anchor over the pressed button and then shows it. While it is open the
 * diagram's highlighted sector is held back.
 */
#include "lists/outline/outline_info_popover.h"

#include <utility>

#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "localization/settings_wording.h"
#include "localization/volume_content_container_localizable.h"
#include "widgets/popovers/message_popover.h"

// A controller can outlast its popover, so its existence proves nothing; a view that has a parent
// widget counts as open.
bool isPopoverOpen(const MessagePopoverController* popover) {
    const VXHint* hint = popover ? popover->base() : nullptr;
    return hint && hint->vc() && hint->vc()->view() && hint->vc()->view()->parentWidget() != nullptr;
}

std::unique_ptr<MessagePopoverController> lockReasonPopover(const SelectionLockReason& reason,
                                                            const std::function<void()>& showPreferences) {
    const std::optional<std::string> message = reason.infoMessage();
    // Null means there is nothing to explain. Callers must check, because showInfoPopover uses its
    // popover unchecked.
    if (!message || message->empty()) return nullptr;
    using Kind = SelectionLockReason::Kind;
    // Only the two hidden reasons can be lifted in the settings, so only they get a button.
    if (reason.kind == Kind::isHidden || reason.kind == Kind::isTopHidden) {
        using V = VolumeContentContainerLocalizable;
        const MessagePopoverInfoImpl info(*message,
                                          localization::worded(V::goToBiggestButtonTitle, V::goToBiggestButtonTitleWithSettings),
                                          [show = showPreferences] {
                                              if (show) show();
                                          });
        return MessagePopoverController::createPopover(info);
    }
    return MessagePopoverController::createPopover(*message);
}

QWidget* placePopoverAnchor(QPointer<QWidget>& anchor, QWidget* viewport, const QRectF& button) {
    // The viewport owns the anchor. If it is deleted, the QPointer turns null and a new one is
    // made here.
    if (!anchor) {
        anchor = new QWidget(viewport);
        // The anchor covers the button, so clicks have to pass through it to the list.
        anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    anchor->setGeometry(button.toAlignedRect());
    anchor->show();
    return anchor;
}

void showInfoPopover(std::unique_ptr<MessagePopoverController>& open, std::unique_ptr<MessagePopoverController> popover,
                     QWidget* relative, ListsRadialController* diagram,
                     const std::function<ListsRadialController*()>& diagramOnClose) {
    std::unique_ptr<MessagePopoverController> before = std::exchange(open, std::move(popover));
    // Hidden before the diagram is held back: should the old popover's closing callback run at
    // once, its "true" comes before the "false" below.
    if (before) before->hideHint();
    if (diagram) {
        diagram->setCanShowHillightedSector(false);
        diagram->hidePanel();
    }
    open->showWithRelativeTo(relative, [diagramOnClose] {
        // Asked for at closing time, as the diagram may have been replaced or removed meanwhile.
        ListsRadialController* current = diagramOnClose();
        if (!current) return;
        current->setCanShowHillightedSector(true);
        current->updateDisplayingHintForHighlightedItem();
    });
}
