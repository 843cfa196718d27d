#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QHash>
#include <QString>

namespace Control {

class ControlService;

// Translates between the bus and the control service; holds no state of its own.
//
// Every method takes only the message, so that Qt hands it every call whatever its arguments; the
// interface below is where each method declares its arguments, and accepts() refuses a call whose
// arguments differ. Qt would otherwise drop extra arguments without a word. A new method is a slot
// below and an entry in the interface.
class ControlAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrova.Kestrova.Timer1")
    Q_CLASSINFO("D-Bus Introspection", "  <interface name=\"org.kestrova.Kestrova.Timer1\">\n"
                                       "    <property name=\"State\" type=\"s\" access=\"read\"/>\n"
                                       "    <property name=\"Description\" type=\"s\" access=\"read\"/>\n"
                                       "    <property name=\"DurationSeconds\" type=\"i\" access=\"read\"/>\n"
                                       "    <property name=\"RemainingSeconds\" type=\"i\" access=\"read\"/>\n"
                                       "    <property name=\"EndsAt\" type=\"x\" access=\"read\"/>\n"
                                       "    <property name=\"PauseReason\" type=\"s\" access=\"read\"/>\n"
                                       "    <property name=\"Phase\" type=\"s\" access=\"read\"/>\n"
                                       "    <method name=\"Show\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Start\">\n"
                                       "      <arg name=\"durationSeconds\" type=\"i\" direction=\"in\"/>\n"
                                       "      <arg name=\"description\" type=\"s\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "    <method name=\"StartAgain\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Stop\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Cancel\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Pause\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Resume\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Quit\">\n"
                                       "    </method>\n"
                                       "    <method name=\"StartBreak\">\n"
                                       "    </method>\n"
                                       "    <method name=\"SkipBreak\">\n"
                                       "    </method>\n"
                                       "    <method name=\"Extend\">\n"
                                       "      <arg name=\"seconds\" type=\"i\" direction=\"in\"/>\n"
                                       "    </method>\n"
                                       "  </interface>\n")
    Q_PROPERTY(QString State READ state)
    Q_PROPERTY(QString Description READ description)
    Q_PROPERTY(int DurationSeconds READ durationSeconds)
    Q_PROPERTY(int RemainingSeconds READ remainingSeconds)
    Q_PROPERTY(qint64 EndsAt READ endsAt) // UTC milliseconds since the epoch; 0 unless running
    // "user", "locked", "sleep" or "idle"; empty unless paused
    Q_PROPERTY(QString PauseReason READ pauseReason)
    Q_PROPERTY(QString Phase READ phase) // "focus", "short-break" or "long-break"

public:
    explicit ControlAdaptor(ControlService* service);

    QString state() const;
    QString description() const;
    int durationSeconds() const;
    int remainingSeconds() const;
    qint64 endsAt() const;
    QString pauseReason() const;
    QString phase() const;

    // The input signature of each method, as the interface above declares it.
    static const QHash<QString, QString>& declaredSignatures();

public slots:
    void Show(const QDBusMessage& message);
    void Start(const QDBusMessage& message);
    void StartAgain(const QDBusMessage& message);
    void Stop(const QDBusMessage& message);
    void Cancel(const QDBusMessage& message);
    void Pause(const QDBusMessage& message);
    void Resume(const QDBusMessage& message);
    void Quit(const QDBusMessage& message);
    void StartBreak(const QDBusMessage& message);
    void SkipBreak(const QDBusMessage& message);
    void Extend(const QDBusMessage& message);

private:
    // False, with an InvalidArgs reply sent, when the call's arguments differ from the declared ones.
    bool accepts(const QDBusMessage& message);

    ControlService* m_service;
};

} // namespace Control
