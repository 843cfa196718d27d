/*
 * Checks how the Qt platform is chosen from what the session offers and which plugins are
 * installed. A table feeds hand-made sessions to choosePlatform(), so no display is needed, and
 * each row names the platform list and the problem expected. The choice then goes with the same
 * session to describeProblem(), which must give a text exactly when there is a problem. The last
 * test looks at the plugins really installed instead of a made-up list.
 */
#include <QTest>

#include "Platform/platformchoice.h"

using Platform::PlatformChoice;
using Platform::PlatformSession;

// Lets the enum be a column of the table, as QTest stores its cells by meta type.
Q_DECLARE_METATYPE(PlatformChoice::Problem)

class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void decides_data() {
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<bool>("waylandSocket");
        QTest::addColumn<bool>("x11Display");
        QTest::addColumn<bool>("gnome");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QByteArray>("platforms"); // empty: QT_QPA_PLATFORM left alone
        QTest::addColumn<PlatformChoice::Problem>("problem");

        const QStringList all{"xcb", "wayland", "wayland-egl", "offscreen", "minimal"};
        const QStringList noWayland{"xcb", "offscreen", "minimal"};
        const QStringList waylandOnly{"wayland", "offscreen"};
        const auto none = PlatformChoice::Problem::None;
        const auto noDisplay = PlatformChoice::Problem::NoDisplay;
        const auto unavailable = PlatformChoice::Problem::RequestedUnavailable;

        QTest::newRow("X11 session") << QByteArray() << false << true << false << all << QByteArray("xcb") << none;
        // Qt tries the names in order, so "wayland;xcb" falls back to X11 if Wayland fails to
        // start. The next two rows drop one half each: no X11 display leaves "wayland", no Wayland
        // plugin leaves "xcb".
        QTest::newRow("Wayland session with Xwayland")
            << QByteArray() << true << true << false << all << QByteArray("wayland;xcb") << none;
        QTest::newRow("Wayland session without Xwayland")
            << QByteArray() << true << false << false << all << QByteArray("wayland") << none;
        QTest::newRow("Wayland session without the Wayland plugin")
            << QByteArray() << true << true << false << noWayland << QByteArray("xcb") << none;
        // With both displays there, GNOME gets "xcb" alone and not a list; the next row shows
        // Wayland used only because there is no X11 display.
        QTest::newRow("GNOME stays on Xwayland")
            << QByteArray() << true << true << true << all << QByteArray("xcb") << none;
        QTest::newRow("GNOME without Xwayland")
            << QByteArray() << true << false << true << all << QByteArray("wayland") << none;
        QTest::newRow("no Wayland plugin and no X11 display")
            << QByteArray() << true << false << false << noWayland << QByteArray() << noDisplay;
        QTest::newRow("no display at all")
            << QByteArray() << false << false << false << all << QByteArray() << noDisplay;
        // A display counts only together with its plugin, so this is NoDisplay although an X11
        // display is there.
        QTest::newRow("X11 display without the X11 plugin")
            << QByteArray() << false << true << false << waylandOnly << QByteArray() << noDisplay;
        // From here on the user has asked for a platform. The expected list stays empty in each of
        // these rows, met or not: a request is judged but never replaced.
        QTest::newRow("the user's offscreen")
            << QByteArray("offscreen") << false << false << false << all << QByteArray() << none;
        // What follows the colon is options for the plugin; only the name before it is looked up.
        QTest::newRow("the user's wayland with options")
            << QByteArray("wayland:no-decorations") << true << false << false << all << QByteArray() << none;
        // One usable entry is enough: there is no Wayland socket, but the X11 half can be met.
        QTest::newRow("the user's list falls through to X11")
            << QByteArray("wayland;xcb") << false << true << false << all << QByteArray() << none;
        // X11 would work here, yet the request is reported as unavailable and not quietly swapped
        // for it.
        QTest::newRow("the user's wayland without a compositor")
            << QByteArray("wayland") << false << true << false << all << QByteArray() << unavailable;
        QTest::newRow("the user's wayland without the plugin")
            << QByteArray("wayland") << true << true << false << noWayland << QByteArray() << unavailable;
        QTest::newRow("the user's xcb without a display")
            << QByteArray("xcb") << true << false << false << all << QByteArray() << unavailable;
        QTest::newRow("a platform nobody has")
            << QByteArray("nosuchplatform") << true << true << false << all << QByteArray() << unavailable;
        // The list of plugins holds "xcb", so the request has to be matched without regard to
        // case.
        QTest::newRow("upper case names the same plugin")
            << QByteArray("XCB") << false << true << false << all << QByteArray() << none;
    }

    void decides() {
        QFETCH(QByteArray, requested);
        QFETCH(bool, waylandSocket);
        QFETCH(bool, x11Display);
        QFETCH(bool, gnome);
        QFETCH(QStringList, available);
        QFETCH(QByteArray, platforms);
        QFETCH(PlatformChoice::Problem, problem);

        PlatformSession session;
        session.requested = requested;
        session.hasWaylandSocket = waylandSocket;
        session.hasX11Display = x11Display;
        session.isGnome = gnome;
        const PlatformChoice choice = Platform::choosePlatform(session, available);
        QCOMPARE(choice.platforms, platforms);
        QCOMPARE(choice.problem, problem);
        // Holds both ways: a problem without a text fails, and so does a text without a problem.
        QCOMPARE(Platform::describeProblem(choice, session).isEmpty(), problem == PlatformChoice::Problem::None);
        if (problem == PlatformChoice::Problem::RequestedUnavailable) {
            // The message must repeat the request, so that the user can see which value could not
            // be met.
            QVERIFY(Platform::describeProblem(choice, session).contains(QString::fromLatin1(requested)));
        }
    }

    void findsTheInstalledPlugins() {
        // This test runs on the offscreen plugin, so that one at least is installed.
        const QStringList available = Platform::availablePlatformPlugins();
        QVERIFY2(available.contains("offscreen"), qPrintable(available.join(' ')));
        QVERIFY(!available.contains("nosuchplatform"));
    }
};

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
