#include "collection/collection_alert_sink.h"

#include "foundation/vx_alert_protocol.h"
#include "localization/common_phrases_localizable.h"
#include "platform/dispatch.h"

std::shared_ptr<VXAlertCollectionSink> VXAlertCollectionSink::shared() {
    static auto* sink = new std::shared_ptr<VXAlertCollectionSink>(make());
    return *sink;
}

std::shared_ptr<VXAlertCollectionSink> VXAlertCollectionSink::make(std::shared_ptr<platform::UserDefaults> defaults) {
    return std::make_shared<VXAlertCollectionSink>(Private{}, std::move(defaults));
}

VXAlertCollectionSink::VXAlertCollectionSink(Private, std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {}

std::shared_ptr<platform::UserDefaults> VXAlertCollectionSink::defaults() const {
    return defaults_ ? defaults_ : platform::UserDefaults::standard();
}

void VXAlertCollectionSink::show(const CollectionAlert& alert) {
    {
        std::lock_guard guard(mutex_);
        waiting_.push_back(alert);
        if (showing_) return;
        showing_ = true;
    }
    platform::DispatchQueue::main().async([self = shared_from_this()] { self->showNext(); });
}

// Main thread. The check of the key waits until the alert's turn, so ticking the box of one
// alert also spares the user the same alert still waiting behind it.
void VXAlertCollectionSink::showNext() {
    while (true) {
        CollectionAlert alert;
        {
            std::lock_guard guard(mutex_);
            if (waiting_.empty()) {
                showing_ = false;
                return;
            }
            alert = std::move(waiting_.front());
            waiting_.pop_front();
        }
        if (defaults()->boolForKey(alert.suppressionKey)) continue;
        std::shared_ptr<VXAlertProtocol> vxAlert = VXAlertFactory::make();
        if (!vxAlert) continue;  // no alert package in this process
        vxAlert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
        vxAlert->setMessageText(alert.messageText);
        vxAlert->setInformativeText(alert.informativeText);
        vxAlert->setShowsSuppressionButton(true);
        // The handler keeps the alert alive while it is shown and lets go when it closes.
        vxAlert->beginSheetModalForWindow(nullptr, [self = shared_from_this(), alert, keep = vxAlert](long) mutable {
            const std::shared_ptr<VXAlertProtocol> shown = std::move(keep);
            VXAlertSuppressionButton* box = shown ? shown->suppressionButton() : nullptr;
            self->finished(alert, box && box->state() == 1);
        });
        return;
    }
}

void VXAlertCollectionSink::finished(const CollectionAlert& alert, bool suppress) {
    if (suppress) {
        const std::shared_ptr<platform::UserDefaults> store = defaults();
        store->setBool(true, alert.suppressionKey);
        store->synchronize();
    }
    showNext();
}
