#pragma once

#include "Common/isystemenvironment.h"

namespace Common {

class SystemEnvironment : public ISystemEnvironment {
public:
    explicit SystemEnvironment(const QStringList& arguments);

    QString root() const override;
    QString path(const QStringList& parts) override;
    bool ensureDirExists(const QStringList& parts) override;
    bool getIsInMemoryOnly() const override;

    // Creates the directories every run needs: states, logs and crashes.
    void ensureSystemDirectoryExists();

private:
    QString m_root;
    bool m_inMemoryOnly = false;
};

} // namespace Common
