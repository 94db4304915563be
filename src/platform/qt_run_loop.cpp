#include "platform/qt_run_loop.h"

#include <QSocketNotifier>

namespace platform {

QtRunLoopAttachment::QtRunLoopAttachment(RunLoop& loop, QObject* parent)
    : QObject(parent), loop_(loop), notifier_(new QSocketNotifier(loop.wakeFd(), QSocketNotifier::Read, this)) {
    // Level-triggered: processPending() clears the descriptor, or it stays readable for the
    // work that is still left.
    connect(notifier_, &QSocketNotifier::activated, this, [this] { loop_.processPending(); });
    // Work posted before the attachment existed is already signalled on the descriptor.
}

QtRunLoopAttachment::~QtRunLoopAttachment() { notifier_->setEnabled(false); }

}  // namespace platform
