#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace Common {

// Where the models take the time from. Durations are measured on the steady clock, which ignores
// wall-clock changes (daylight saving, the user setting the clock) and keeps counting while the
// machine is suspended; records are stamped with the local wall-clock time.
class IClock {
public:
    virtual ~IClock() = default;

    virtual QDateTime currentDateTime() const = 0;
    // Milliseconds from an arbitrary origin; only differences mean anything.
    virtual qint64 steadyMillis() const = 0;
};

class SystemClock : public IClock {
public:
    QDateTime currentDateTime() const override;
    qint64 steadyMillis() const override;
};

} // namespace Common
