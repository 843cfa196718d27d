/*
 * Checks the decision whether the idle pause is supported, first with a table of platform names
 * and compositor globals, then with the globals a live Wayland session announces. Both go through
 * isSupportedOn(), so a name that the table assumes but a real compositor spells differently would
 * show in the second test.
 */
#include <QFile>
#include <QTest>

#include <wayland-client.h>

#include "Platform/idlepresence.h"
#include "Platform/waylandglobals.h"
#include "waylandsession.h"

using Platform::IdlePresence;

// Whether the idle pause can work here: by the platform on X11, by the compositor's globals on Wayland.
class TestIdleSupport : public QObject {
    Q_OBJECT

private slots:
    void decision_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("globals");
        QTest::addColumn<bool>("supported");

        // These five decide nothing: they stand in rows that expect true as well as in the GNOME
        // row that expects false.
        const QStringList common{"wl_compositor", "wl_shm", "wl_seat", "xdg_wm_base", "wl_output"};
        QTest::newRow("X11") << "xcb" << QStringList() << true;
        QTest::newRow("KWin and sway") << "wayland" << common + QStringList{"org_kde_kwin_idle"} << true;
        QTest::newRow("standard idle notifier") << "wayland" << common + QStringList{"ext_idle_notifier_v1"} << true;
        QTest::newRow("Wayland with EGL") << "wayland-egl" << QStringList{"org_kde_kwin_idle"} << true;
        // GNOME's compositor offers neither protocol to clients.
        QTest::newRow("GNOME") << "wayland" << common + QStringList{"gtk_shell1", "zwp_idle_inhibit_manager_v1"}
                               << false;
        QTest::newRow("no compositor answer") << "wayland" << QStringList() << false;
        // The idle protocol is listed and the answer is still no, because globals count only when
        // the platform is a Wayland one.
        QTest::newRow("offscreen") << "offscreen" << QStringList{"org_kde_kwin_idle"} << false;
        QTest::newRow("eglfs") << "eglfs" << QStringList() << false;
    }

    void decision() {
        QFETCH(QString, platform);
        QFETCH(QStringList, globals);
        QFETCH(bool, supported);
        QCOMPARE(IdlePresence::isSupportedOn(platform, globals), supported);
    }

    // The globals as a real compositor lists them; sway offers KWin's idle protocol.
    void globalsOfSway() {
        const QString missing = TestSupport::WaylandSession::missingReason();
        if (!missing.isEmpty()) {
            // A session that cannot run here skips the test; one that should run but does not
            // start fails it below.
            QSKIP(qPrintable(missing));
        }
        TestSupport::WaylandSession session;
        QVERIFY2(session.start(), qPrintable(session.log()));
        wl_display* display = wl_display_connect(QFile::encodeName(session.display()).constData());
        QVERIFY2(display != nullptr, qPrintable(session.display()));
        const QStringList globals = Platform::waylandGlobals(display);
        // Disconnected before the checks, as a failed QVERIFY2 returns from the function and would
        // leave the connection open.
        wl_display_disconnect(display);

        QVERIFY2(globals.contains("wl_compositor"), qPrintable(globals.join(' ')));
        QVERIFY2(globals.contains("org_kde_kwin_idle"), qPrintable(globals.join(' ')));
        QVERIFY(IdlePresence::isSupportedOn("wayland", globals));
    }
};

QTEST_GUILESS_MAIN(TestIdleSupport)
#include "tst_idlesupport.moc"
