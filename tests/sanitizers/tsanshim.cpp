// Preloaded into the ThreadSanitizer runs. Debian's Qt is not instrumented, so ThreadSanitizer does
// not see its mutexes, its queued signals or the end of a QThread, and reports the data handed over
// through them as races. This shim wraps the few Qt entry points the program calls across the
// library boundary, tells ThreadSanitizer the order they establish, and calls the real function.
// Without the ThreadSanitizer runtime (a child process that is not instrumented) it only forwards.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>
#include <dlfcn.h>

extern "C" {
void __tsan_acquire(void* address) __attribute__((weak));
void __tsan_release(void* address) __attribute__((weak));
}

namespace {

void acquire(const void* address) {
    if (__tsan_acquire != nullptr) {
        __tsan_acquire(const_cast<void*>(address));
    }
}

void release(const void* address) {
    if (__tsan_release != nullptr) {
        __tsan_release(const_cast<void*>(address));
    }
}

// Qt's event queues: posting a signal or a deletion happens before its delivery in another thread.
char eventHandOver;

template <typename Function> Function real(const char* symbol) {
    void* function = dlsym(RTLD_NEXT, symbol);
    if (function == nullptr) {
        abort();
    }
    return reinterpret_cast<Function>(function);
}

} // namespace

void QMutex::lock() noexcept {
    static const auto realLock = real<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    realLock(this);
    acquire(this);
}

bool QMutex::tryLock(int timeout) noexcept {
    static const auto realTryLock = real<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = realTryLock(this, timeout);
    if (locked) {
        acquire(this);
    }
    return locked;
}

void QMutex::unlock() noexcept {
    static const auto realUnlock = real<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    release(this);
    realUnlock(this);
}

// The contended path of the inline QBasicMutex::lock(); the uncontended one is an instrumented atomic.
void QBasicMutex::lockInternal() noexcept {
    static const auto realLockInternal = real<void (*)(QBasicMutex*)>("_ZN11QBasicMutex12lockInternalEv");
    realLockInternal(this);
    acquire(this);
}

void QBasicMutex::unlockInternal() noexcept {
    static const auto realUnlockInternal = real<void (*)(QBasicMutex*)>("_ZN11QBasicMutex14unlockInternalEv");
    release(this);
    realUnlockInternal(this);
}

// Waiting gives the mutex up and takes it again inside Qt.
bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline) {
    static const auto realWait =
        real<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    release(mutex);
    const bool woken = realWait(this, mutex, deadline);
    acquire(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, unsigned long time) {
    static const auto realWait =
        real<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    release(mutex);
    const bool woken = realWait(this, mutex, time);
    acquire(mutex);
    return woken;
}

void QMetaObject::activate(QObject* sender, const QMetaObject* metaObject, int localSignalIndex, void** argv) {
    static const auto realActivate =
        real<void (*)(QObject*, const QMetaObject*, int, void**)>("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    release(&eventHandOver);
    realActivate(sender, metaObject, localSignalIndex, argv);
    // Directly connected slots ran in this thread: what they did happens before a later wait for it.
    release(&eventHandOver);
}

bool QObject::event(QEvent* event) {
    static const auto realEvent = real<bool (*)(QObject*, QEvent*)>("_ZN7QObject5eventEP6QEvent");
    acquire(&eventHandOver);
    const bool handled = realEvent(this, event);
    // What the event did (a queued slot, a deletion) happens before whatever the next delivery,
    // or a thread waiting for this one to end, does.
    release(&eventHandOver);
    return handled;
}

// A QThread ends without pthread_join: the waiter learns of its end through Qt's own mutex.
bool QThread::wait(QDeadlineTimer deadline) {
    static const auto realWait = real<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool finished = realWait(this, deadline);
    if (finished) {
        acquire(&eventHandOver);
    }
    return finished;
}

bool QThread::wait(unsigned long time) {
    static const auto realWait = real<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool finished = realWait(this, time);
    if (finished) {
        acquire(&eventHandOver);
    }
    return finished;
}
