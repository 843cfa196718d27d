/*
 * Hands the first recorded termination signal to the event loop. The constructor installs the
 * latch and watches its pipe, onReadable() emits the number it reads, and the destructor releases
 * the latch.
 */
#include "Platform/terminationsignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Platform {

namespace {

// Set only after a successful install, so a failed attempt does not block a later one.
bool g_watching = false;

} // namespace

TerminationSignals::TerminationSignals(QObject* parent, unsigned graceSeconds) : QObject(parent) {
    if (g_watching) {
        qWarning() << "Cannot watch for termination signals: they are watched already";
        return;
    }
    const bool piped = Debug::TerminationLatch::install();
    Debug::TerminationLatch::setGraceSeconds(graceSeconds);
    if (!piped) {
        qWarning() << "Cannot watch for termination signals:" << strerror(errno);
        return;
    }
    g_watching = true;

    m_notifier = new QSocketNotifier(Debug::TerminationLatch::readDescriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    if (Debug::TerminationLatch::recordedSignal() != 0) {
        qInfo() << "Signal" << Debug::TerminationLatch::recordedSignal() << "came during start-up";
    }
}

TerminationSignals::~TerminationSignals() {
    // Without a notifier this object never took the latch, which may belong to another instance,
    // so it must not be released here.
    if (m_notifier == nullptr) {
        return;
    }
    Debug::TerminationLatch::release();
    g_watching = false;
}

void TerminationSignals::onReadable() {
    unsigned char byte = 0;
    if (::read(Debug::TerminationLatch::readDescriptor(), &byte, 1) != 1) {
        return;
    }
    // Switched off after one byte, so a second signal cannot request the shutdown again.
    m_notifier->setEnabled(false);
    qInfo() << "Ending on signal" << static_cast<int>(byte);
    emit terminationRequested(static_cast<int>(byte));
}

} // namespace Platform
