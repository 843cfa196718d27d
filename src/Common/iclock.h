#pragma once

#include <QDateTime>
#include <QObject>
#include <QtGlobal>
#include <memory>

class QTimer;

namespace Common {

// A repeating tick on a clock's time. Whoever counts down takes it from the clock it measures with,
// so that a test clock, moved by hand, also delivers the ticks.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(int intervalMillis) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// Where the models take the time from. Durations are measured on the steady clock, which ignores
// wall-clock changes (daylight saving, the user setting the clock) and keeps counting while the
// machine is suspended; records are stamped with the local wall-clock time.
class IClock {
public:
    virtual ~IClock() = default;

    virtual QDateTime currentDateTime() const = 0;
    // Milliseconds from an arbitrary origin; only differences mean anything.
    virtual qint64 steadyMillis() const = 0;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;
};

class SystemClock : public IClock {
public:
    QDateTime currentDateTime() const override;
    qint64 steadyMillis() const override;
    // A coarse timer: a tick may come a little late, and it wakes the machine less often.
    std::unique_ptr<ClockTimer> createTimer() override;

    // Moves the wall and the steady time on, as a suspend that long does: tests of the whole
    // program cannot wait through a real hour of sleep.
    void skipAhead(qint64 millis) { m_skippedMillis += millis; }

private:
    qint64 m_skippedMillis = 0;
};

} // namespace Common
