#include "Platform/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Platform {

bool installTranslation(QTranslator& translator, const QLocale& locale) {
    // A language we do not ship, and the C locale, speak English, whose plurals ("%n day(s)") also
    // come from a translation.
    if (!translator.load(locale, QStringLiteral("kestrova"), QStringLiteral("_"), QStringLiteral(":/i18n")) &&
        !translator.load(QStringLiteral("kestrova_en"), QStringLiteral(":/i18n"))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

} // namespace Platform
