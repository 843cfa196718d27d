#include "Models/startlabel.h"

namespace Models {

namespace {
// Locales differ in whether the short time shows seconds (the C locale does); rows never need them.
QString timeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    format.remove(QStringLiteral(".ss"));
    return format;
}
} // namespace

QString startLabel(const QDateTime& start, const QDateTime& now, const QLocale& locale) {
    if (!start.isValid()) {
        return QString();
    }
    const qint64 days = start.date().daysTo(now.date());
    if (days >= 0 && days <= 1) {
        return locale.toString(start.time(), timeFormat(locale));
    }
    if (days > 1 && days < 7) {
        return locale.toString(start, QStringLiteral("ddd ") + timeFormat(locale));
    }
    return locale.toString(start.date(), QLocale::ShortFormat);
}

} // namespace Models
