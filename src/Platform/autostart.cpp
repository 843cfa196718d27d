/*
 * Builds the text of a desktop entry and writes or deletes it under the config directory's
 * "autostart" folder. A settings change leads to apply(), which takes its path from entryPath()
 * and its content from entry(), where the program path is quoted for the Exec key. The object
 * holds three strings and no record of whether the entry exists, so apply() looks at the disk
 * whenever it is to remove it.
 */
#include "Platform/autostart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "Control/commandline.h"
#include "Models/settingsmodel.h"

namespace Platform {

namespace {

// The quoting of the desktop entry's Exec key: a path with reserved characters goes in double
// quotes, with ", `, $ and \ escaped by a backslash.
QString quoteExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes =
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString escaped = argument;
    // A literal percent sign is written twice in any case.
    escaped.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (!needsQuotes) {
        return escaped;
    }
    QString quoted;
    // Two rounds of escaping, in this order: this loop serves the Exec quoting, the replace below
    // the string value. A $ becomes \$ and then \\$, while a single backslash ends up as four.
    for (QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // In a string value a backslash itself is escaped once more.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

Autostart::Autostart(const QString& configHome, const QString& applicationId, const QString& program)
    : m_configHome(configHome), m_applicationId(applicationId), m_program(program) {}

QString Autostart::entryPath() const {
    return m_configHome + QStringLiteral("/autostart/") + m_applicationId + QStringLiteral(".desktop");
}

QString Autostart::entry() const {
    // One arg() call with three values fills the markers in a single pass; chained calls would
    // take a "%2" inside the program path for a marker.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kestrova\n"
                          "Comment=Work on one task at a time in timed intervals\n"
                          "Exec=%1 --%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoteExecArgument(m_program), QString::fromLatin1(Control::CommandLine::MINIMIZED_OPTION),
             m_applicationId);
}

bool Autostart::apply(bool enabled) const {
    const QString path = entryPath();
    if (!enabled) {
        // An entry that is already absent counts as removed, so turning the setting off twice
        // succeeds.
        if (QFile::exists(path) && !QFile::remove(path)) {
            qWarning() << "Cannot remove the autostart entry" << path;
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning() << "Cannot create the autostart directory for" << path;
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the entry only in commit(), so a failed
    // write leaves the previous entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry().toUtf8()) < 0 || !file.commit()) {
        qWarning() << "Cannot write the autostart entry" << path << file.errorString();
        return false;
    }
    qInfo() << "Autostart entry written:" << path;
    return true;
}

void Autostart::followSettings(Models::SettingsModel& settings) const {
    if (settings.getStartAtLogin()) {
        apply(true);
    }
    // The connection ends with `settings`, its context object, but the lambda uses `this`, so this
    // object must live as long as `settings` can emit.
    QObject::connect(&settings, &Models::SettingsModel::startAtLoginChanged, &settings,
                     [this](bool enabled) { apply(enabled); });
}

} // namespace Platform
