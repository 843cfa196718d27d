/*
 * Loads the translation under :/i18n that fits the locale and installs it application-wide; the
 * caller keeps ownership of the translator.
 */
#include "Desktop/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Desktop {

bool installTranslation(QTranslator& translator, const QLocale& locale) {
    if (!translator.load(locale, QStringLiteral("kestrova"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

} // namespace Desktop
