#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "Control/timercontrol.h"

class QDBusMessage;

namespace Control {

// The object that the running instance offers on the session bus: the timer's state as properties
// with PropertiesChanged, and commands that answer bad calls with an error and change nothing.
class ControlService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* OBJECT_PATH = "/org/kestrova/Kestrova";
    static constexpr const char* INTERFACE = "org.kestrova.Kestrova.Timer1";
    static constexpr const char* WRONG_STATE_ERROR = "org.kestrova.Kestrova.Timer1.Error.WrongState";

    explicit ControlService(TimerControl& control, QObject* parent = nullptr);
    ~ControlService() override;

    // Registers the object and takes the bus name. False (with a warning) when the bus is missing or
    // the name is taken.
    bool publish(const QDBusConnection& bus, const QString& serviceName);

    TimerControl& control() { return m_control; }
    void show() { emit showRequested(); }
    void quit() { emit quitRequested(); }
    // Sends the outcome of a command back to its caller: nothing for success, else an error reply.
    void reply(const TimerControl::Result& result, const QDBusMessage& message);

signals:
    // A caller asked to see the window, or to end the program as closing its window does.
    void showRequested();
    void quitRequested();

private:
    void announceProperties();

    TimerControl& m_control;
    QDBusConnection m_bus;
    QString m_serviceName;
};

} // namespace Control
