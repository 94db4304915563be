#pragma once

// Lets the Qt event loop of the GUI thread service a RunLoop: a QSocketNotifier on the loop's
// wakeFd() calls processPending() whenever a block is posted or a timer falls due.

#include <QObject>
#include <memory>

#include "platform/run_loop.h"

class QSocketNotifier;

namespace platform {

class QtRunLoopAttachment : public QObject {
    Q_OBJECT
public:
    // Create on the thread whose Qt event loop is to service `loop` (the GUI thread for
    // RunLoop::main()), after the QCoreApplication. Servicing stops when it is destroyed.
    explicit QtRunLoopAttachment(RunLoop& loop = RunLoop::main(), QObject* parent = nullptr);
    ~QtRunLoopAttachment() override;

private:
    RunLoop& loop_;
    QSocketNotifier* notifier_;
};

}  // namespace platform
