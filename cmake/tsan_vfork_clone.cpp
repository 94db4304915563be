// Linked into every program of the ThreadSanitizer build only.
//
// Qt starts a child process with clone(CLONE_VM | CLONE_VFORK): until it execs, the child runs
// on its parent's memory, thread state included. ThreadSanitizer's clone interceptor does its
// fork bookkeeping in that child as in a child of its own memory, and in a process with threads
// that bookkeeping switches the calling thread to ignoring synchronisation for good. Back in the
// parent, the thread that started the process is then blind: its locks, waits and wake-ups are
// no longer seen, and each later hand-over between it and another thread is reported as a race
// (and a thread it starts counts as started after a fork). Such a clone therefore goes to the C
// library's clone directly; every other one goes on to the interceptor.

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

CloneFunction libraryClone() {
    static const CloneFunction function = [] {
        void* library = ::dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<CloneFunction>(::dlsym(library, "clone")) : nullptr;
    }();
    return function;
}

CloneFunction interceptedClone() {
    static const CloneFunction function = reinterpret_cast<CloneFunction>(::dlsym(RTLD_NEXT, "clone"));
    return function;
}

}  // namespace

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    // The optional arguments are read whether given or not, as the C library's clone does.
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int kVforkLike = CLONE_VM | CLONE_VFORK;
    CloneFunction next = (flags & kVforkLike) == kVforkLike && libraryClone() ? libraryClone() : interceptedClone();
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
