#include "foundation/vx_alert_protocol.h"

#include <mutex>

namespace {
std::mutex& makerMutex() {
    static std::mutex m;
    return m;
}
VXAlertFactory::Maker& maker() {
    static auto* m = new VXAlertFactory::Maker;
    return *m;
}
}  // namespace

std::shared_ptr<VXAlertProtocol> VXAlertFactory::makeAlert() {
    VXAlertFactory::Maker copy;
    {
        std::lock_guard guard(makerMutex());
        copy = maker();
    }
    return copy ? copy() : nullptr;
}

void VXAlertFactory::setMaker(Maker m) {
    std::lock_guard guard(makerMutex());
    maker() = std::move(m);
}
