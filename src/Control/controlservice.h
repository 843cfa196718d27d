#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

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

    ControlService(TimerControl& control, std::function<void()> show, std::function<void()> quit,
                   QObject* parent = nullptr);
    ~ControlService() override;

    // Registers the object and takes the bus name. False (with a warning) when the bus is missing or
    // the name is taken.
    bool publish(const QDBusConnection& bus, const QString& serviceName);

    TimerControl& control() { return m_control; }
    void show() { m_show(); }
    void quit() { m_quit(); }
    // Sends the outcome of a command back to its caller: nothing for success, else an error reply.
    void reply(const TimerControl::Result& result, const QDBusMessage& message);

private:
    void announceProperties();

    TimerControl& m_control;
    std::function<void()> m_show;
    std::function<void()> m_quit;
    QDBusConnection m_bus;
    QString m_serviceName;
};

} // namespace Control
