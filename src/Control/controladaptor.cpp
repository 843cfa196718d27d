#include "Control/controladaptor.h"

#include <QDebug>
#include <QTimer>

#include "Control/controlservice.h"

namespace Control {

ControlAdaptor::ControlAdaptor(ControlService* service) : QDBusAbstractAdaptor(service), m_service(service) {}

QString ControlAdaptor::state() const {
    return m_service->control().state();
}

QString ControlAdaptor::description() const {
    return m_service->control().description();
}

int ControlAdaptor::durationSeconds() const {
    return m_service->control().durationSeconds();
}

int ControlAdaptor::remainingSeconds() const {
    return m_service->control().remainingSeconds();
}

qint64 ControlAdaptor::endsAt() const {
    return m_service->control().endsAt();
}

QString ControlAdaptor::phase() const {
    return m_service->control().phase();
}

void ControlAdaptor::Show() {
    qInfo() << "Showing the window on request";
    m_service->show();
}

void ControlAdaptor::Start(int durationSeconds, const QString& description, const QDBusMessage& message) {
    m_service->reply(m_service->control().start(durationSeconds, description), message);
}

void ControlAdaptor::StartAgain(const QDBusMessage& message) {
    m_service->reply(m_service->control().startAgain(), message);
}

void ControlAdaptor::Stop(const QDBusMessage& message) {
    m_service->reply(m_service->control().stop(), message);
}

void ControlAdaptor::Cancel(const QDBusMessage& message) {
    m_service->reply(m_service->control().cancel(), message);
}

void ControlAdaptor::Pause(const QDBusMessage& message) {
    m_service->reply(m_service->control().pause(), message);
}

void ControlAdaptor::Resume(const QDBusMessage& message) {
    m_service->reply(m_service->control().resume(), message);
}

void ControlAdaptor::Quit() {
    // After the reply has gone out: the shutdown may end the process before this call returns.
    ControlService* service = m_service;
    QTimer::singleShot(0, service, [service]() { service->quit(); });
}

void ControlAdaptor::StartBreak(const QDBusMessage& message) {
    m_service->reply(m_service->control().startBreak(), message);
}

void ControlAdaptor::SkipBreak(const QDBusMessage& message) {
    m_service->reply(m_service->control().skipBreak(), message);
}

void ControlAdaptor::Extend(int seconds, const QDBusMessage& message) {
    m_service->reply(m_service->control().extend(seconds), message);
}

} // namespace Control
