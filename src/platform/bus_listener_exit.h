#pragma once

// A shared object that listens on the session bus, ended as exit() begins and before Qt's bus goes.
//
// - Made right after the first QDBusConnection::sessionBus() call, the guard is a static that
//   exit() destroys before the bus's own (statics go in reverse order). It deletes the object if
//   the object is still there: a process that calls exit() with its application alive (nothing
//   then deletes the application's children) would otherwise leave Qt's bus thread, closing the
//   connection, reaching into an object the main thread owns.
// - Deletes only on the object's own thread; an exit() from another thread leaves it alone.

#include <QObject>
#include <QPointer>
#include <QThread>

namespace platform {

template <class T>
class BusListenerExitGuard {
public:
    explicit BusListenerExitGuard(QPointer<T>& object) : object_(object) {}
    ~BusListenerExitGuard() {
        if (object_ && object_->thread() == QThread::currentThread()) delete object_.data();
    }
    BusListenerExitGuard(const BusListenerExitGuard&) = delete;
    BusListenerExitGuard& operator=(const BusListenerExitGuard&) = delete;

private:
    QPointer<T>& object_;
};

}  // namespace platform
