#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>

namespace Control {

class ControlService;

// Translates between the bus and the control service; holds no state of its own.
class ControlAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrova.Kestrova.Timer1")
    Q_PROPERTY(QString State READ state)
    Q_PROPERTY(QString Description READ description)
    Q_PROPERTY(int DurationSeconds READ durationSeconds)
    Q_PROPERTY(int RemainingSeconds READ remainingSeconds)
    Q_PROPERTY(qint64 EndsAt READ endsAt) // UTC milliseconds since the epoch; 0 unless running
    Q_PROPERTY(QString Phase READ phase)  // "focus", "short-break" or "long-break"

public:
    explicit ControlAdaptor(ControlService* service);

    QString state() const;
    QString description() const;
    int durationSeconds() const;
    int remainingSeconds() const;
    qint64 endsAt() const;
    QString phase() const;

public slots:
    void Show();
    void Start(int durationSeconds, const QString& description, const QDBusMessage& message);
    void StartAgain(const QDBusMessage& message);
    void Stop(const QDBusMessage& message);
    void Cancel(const QDBusMessage& message);
    void Pause(const QDBusMessage& message);
    void Resume(const QDBusMessage& message);
    void Quit();
    void StartBreak(const QDBusMessage& message);
    void SkipBreak(const QDBusMessage& message);
    void Extend(int seconds, const QDBusMessage& message);

private:
    ControlService* m_service;
};

} // namespace Control
