/*
 * Picks the Qt platform plugin from the environment and the installed plugins, and explains on
 * stderr when none can serve. applyPlatformChoice() runs the whole path: it reads the session,
 * lists the plugin keys, lets choosePlatform() weigh the two and puts the result into
 * QT_QPA_PLATFORM. It has to run before the GUI application object is made, since Qt reads the
 * variable then.
 */
#include "Platform/platformchoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QPluginLoader>
#include <QTranslator>
#include <iostream>

#include "Platform/translation.h"

namespace Platform {

namespace {

// "wayland:option=value" names the plugin "wayland".
QString pluginKey(const QByteArray& entry) {
    return QString::fromLocal8Bit(entry.split(':').first()).trimmed();
}

// A plugin has to be installed and, for Wayland and X11, its display has to be there. Other keys,
// such as "offscreen", need only the plugin.
bool usable(const QString& key, const PlatformSession& session, const QStringList& available) {
    if (!available.contains(key)) {
        return false;
    }
    // The prefix also covers variants such as "wayland-egl", which need the same socket.
    if (key.startsWith(QLatin1String("wayland"))) {
        return session.hasWaylandSocket;
    }
    if (key == QLatin1String("xcb")) {
        return session.hasX11Display;
    }
    return true;
}

bool waylandSocketExists() {
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    // An absolute WAYLAND_DISPLAY is taken as it is; a plain name lies in the runtime directory,
    // so "wayland-1" with /run/user/1000 gives /run/user/1000/wayland-1.
    if (!QDir::isAbsolutePath(name)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return false;
        }
        name = runtime + QLatin1Char('/') + name;
    }
    // Looks only for the file; no connection is tried, so a compositor that does not answer still
    // counts here.
    return QFileInfo(name).exists();
}

} // namespace

PlatformSession PlatformSession::current() {
    PlatformSession session;
    session.requested = qgetenv("QT_QPA_PLATFORM").trimmed();
    session.hasWaylandSocket = waylandSocketExists();
    session.hasX11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The variable is a list split by colons: "ubuntu:GNOME" counts as GNOME.
    session.isGnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                          .split(QLatin1Char(':'))
                          .contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
    return session;
}

QStringList availablePlatformPlugins() {
    // Where Qt looks: the plugin path of its own, QT_PLUGIN_PATH, and QT_QPA_PLATFORM_PLUGIN_PATH.
    QStringList directories;
    const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPath.isEmpty()) {
        directories.append(platformPath);
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        directories.append(path + QStringLiteral("/platforms"));
    }
    directories.append(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    // The plugin path is often among the library paths too; each directory needs to be read only
    // once.
    directories.removeDuplicates();

    QStringList keys;
    for (const QString& directory : directories) {
        const QFileInfoList files = QDir(directory).entryInfoList({QStringLiteral("*.so")}, QDir::Files);
        for (const QFileInfo& file : files) {
            // The metadata is read from the file; the library itself is not loaded.
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            // A file that is no Qt plugin has empty metadata, so it adds no keys and needs no
            // check of its own.
            const QJsonArray pluginKeys = metaData.value(QStringLiteral("MetaData")).toObject().value("Keys").toArray();
            for (const QJsonValue& key : pluginKeys) {
                // Lower case here matches the lower-cased entries of QT_QPA_PLATFORM in
                // choosePlatform().
                keys.append(key.toString().toLower());
            }
        }
    }
    keys.removeDuplicates();
    return keys;
}

// Works from its arguments alone and changes no environment, so a session can be made up to try a
// case.
PlatformChoice choosePlatform(const PlatformSession& session, const QStringList& available) {
    PlatformChoice choice;
    if (!session.requested.isEmpty()) {
        // The user's choice stands; Qt tries its entries in order.
        for (const QByteArray& entry : session.requested.split(';')) {
            // One usable entry is enough: "foo;xcb" passes on an X11 display because of its second
            // entry. `platforms` stays empty, which leaves the user's value in place.
            if (usable(pluginKey(entry).toLower(), session, available)) {
                choice.note =
                    QStringLiteral("Platform chosen by QT_QPA_PLATFORM: ") + QString::fromLocal8Bit(session.requested);
                return choice;
            }
        }
        choice.problem = PlatformChoice::Problem::RequestedUnavailable;
        return choice;
    }

    const bool wayland = usable(QStringLiteral("wayland"), session, available);
    const bool x11 = usable(QStringLiteral("xcb"), session, available);
    // Needs both: on GNOME without a usable X11 the next branches still choose Wayland.
    if (session.isGnome && wayland && x11) {
        // Qt 5 draws no window decorations of its own that match GNOME's; Xwayland gives the usual ones.
        choice.platforms = "xcb";
        choice.note = QStringLiteral("GNOME: X11 through Xwayland");
    } else if (wayland && x11) {
        choice.platforms = "wayland;xcb";
        choice.note = QStringLiteral("Wayland session: Wayland, X11 if the Wayland platform fails");
    } else if (wayland) {
        choice.platforms = "wayland";
        choice.note = QStringLiteral("Wayland session");
    } else if (x11) {
        choice.platforms = "xcb";
        // Wayland was not usable on this branch, so a socket that exists means that the plugin is
        // what is lacking.
        choice.note = session.hasWaylandSocket ? QStringLiteral("Wayland session without Qt's Wayland platform "
                                                                "plugin (qtwayland5): X11 through Xwayland")
                                               : QStringLiteral("X11 session");
    } else {
        choice.problem = PlatformChoice::Problem::NoDisplay;
    }
    return choice;
}

QString describeProblem(const PlatformChoice& choice, const PlatformSession& session) {
    // There is no default label, so compilers can warn when a new Problem is not handled.
    switch (choice.problem) {
    case PlatformChoice::Problem::RequestedUnavailable:
        return QCoreApplication::translate("Platform::PlatformChoice",
                                           "Kestrova cannot start: QT_QPA_PLATFORM=%1 names no display that can be "
                                           "used here.")
            .arg(QString::fromLocal8Bit(session.requested));
    case PlatformChoice::Problem::NoDisplay:
        return QCoreApplication::translate("Platform::PlatformChoice",
                                           "Kestrova cannot start: there is neither a Wayland display it can use "
                                           "(with the package qtwayland5) nor an X11 display.");
    case PlatformChoice::Problem::None:
        break;
    }
    return QString();
}

PlatformChoice applyPlatformChoice(int& argc, char** argv) {
    const PlatformSession session = PlatformSession::current();
    const PlatformChoice choice = choosePlatform(session, availablePlatformPlugins());
    if (choice.problem != PlatformChoice::Problem::None) {
        // A core application opens no display, so it can be made even here, and the translator
        // needs it to be installed. Both are gone at the end of the block.
        QCoreApplication client(argc, argv);
        QTranslator translator;
        installTranslation(translator, QLocale());
        // Converted to the locale's encoding, which the terminal expects.
        std::cerr << describeProblem(choice, session).toLocal8Bit().constData() << std::endl;
    } else if (!choice.platforms.isEmpty()) {
        // Set only for a choice made here; an empty `platforms` means that the user's own setting
        // stands.
        qputenv("QT_QPA_PLATFORM", choice.platforms);
    }
    return choice;
}

} // namespace Platform
