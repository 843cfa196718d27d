#pragma once

#include <QString>
#include <QStringList>

namespace Common {

// Knows where the program keeps its files and whether it may write them.
class ISystemEnvironment {
public:
    virtual ~ISystemEnvironment() = default;

    virtual QString root() const = 0;
    virtual QString path(const QStringList& parts) = 0;
    virtual bool ensureDirExists(const QStringList& parts) = 0;
    virtual bool getIsInMemoryOnly() const = 0;
};

} // namespace Common
