#include "Desktop/translation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

namespace Desktop {

bool installTranslation(QTranslator& translator, const QLocale& locale) {
    if (!translator.load(locale, QStringLiteral("kestrova"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        qInfo() << "No translation for" << locale.uiLanguages();
        return false;
    }
    qInfo() << "Translation" << translator.language() << "for" << locale.uiLanguages();
    return QCoreApplication::installTranslator(&translator);
}

} // namespace Desktop
