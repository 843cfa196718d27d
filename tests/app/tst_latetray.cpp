/*
 * Runs the real program on a test desktop with a private D-Bus session and checks its tray icon as
 * panels come, go and come back. Each test starts the desktop before the bus, panel and program
 * that depend on it, then drives the program by D-Bus calls and window actions. Results are read
 * from outside: the program's log, the desktop's window list and, on Wayland, the item's D-Bus
 * properties. As these change in other processes, most checks poll with a deadline, and a wait
 * often guards the step after it.
 */
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include "childprocess.h"
#include "desktopprogram.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "testdesktop.h"

using TestSupport::busProperty;
using TestSupport::callOver;
using TestSupport::callTimer;
using TestSupport::DesktopProgram;
using TestSupport::TestDesktop;

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
// These must match the program's log text exactly. The tests use them both to wait for a change
// and, through logCount, to tell a second appearance from the first.
const QString kVisible = QStringLiteral("Tray icon visible: true");
const QString kHidden = QStringLiteral("Tray icon visible: false");

// The program's item as the panel's watcher lists it ("service/path"), empty while none is.
QStringList registeredItems(const QDBusConnection& bus) {
    return busProperty(bus, kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisteredStatusNotifierItems")
        .toStringList();
}

// What a StatusNotifierItem panel shows of the item: the largest picture's pixels and the tooltip.
struct ItemLook {
    // Raw bytes of one picture, good only for comparing two looks; width and height are not kept.
    QByteArray pixels;
    QString toolTipTitle;
    QString toolTipText;
};

// Walks an array of (width, height, bytes) structures and keeps the longest byte string, the first
// one on a tie. At four bytes a pixel, a 22x22 picture has 1936 bytes and loses to a 48x48 one
// with 9216. An empty array gives empty bytes. Reading moves the argument's position past the
// array, which lookOf relies on.
QByteArray largestPixmap(const QDBusArgument& argument) {
    QByteArray largest;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray data;
        argument.beginStructure();
        // Width and height go unused but have to be read, because the fields of a structure can
        // only be taken in order.
        argument >> width >> height >> data;
        argument.endStructure();
        if (data.size() > largest.size()) {
            largest = data;
        }
    }
    argument.endArray();
    return largest;
}

// Splits the watcher's entry at its first slash: ":1.7/StatusNotifierItem" becomes service ":1.7"
// and path "/StatusNotifierItem". Later slashes stay in the path, so a nested object path
// survives.
ItemLook lookOf(const QDBusConnection& bus, const QString& item) {
    const QString service = item.section('/', 0, 0);
    const QString path = "/" + item.section('/', 1);
    ItemLook look;
    look.pixels = largestPixmap(busProperty(bus, service, path, kItem, "IconPixmap").value<QDBusArgument>());
    const QDBusArgument toolTip = busProperty(bus, service, path, kItem, "ToolTip").value<QDBusArgument>();
    QString iconName;
    toolTip.beginStructure();
    toolTip >> iconName;
    // The result is dropped on purpose: the call steps over the tooltip's own pictures, which lie
    // between the icon name and the title. Without it the next read would meet an array where a
    // string is expected.
    largestPixmap(toolTip);
    toolTip >> look.toolTipTitle >> look.toolTipText;
    toolTip.endStructure();
    return look;
}

} // namespace

// A tray panel that starts after the program, or comes back after it ended, gets the icon: on sway a
// StatusNotifierItem panel (swaybar), on X11 an XEmbed tray (trayer).
class TestLateTray : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the test functions, so a missing bus daemon shows up once
    // and not as a timeout in each test.
    void initTestCase() { QVERIFY2(TestSupport::PrivateDBusSession().isValid(), "dbus-daemon did not start"); }

    // Shared rows for the tests that run on both desktops. Qt Test does not run a slot whose name
    // ends in _data as a test of its own.
    void desktops_data() {
        QTest::addColumn<TestDesktop::Kind>("kind");
        QTest::newRow("wayland") << TestDesktop::Kind::Wayland;
        QTest::newRow("x11") << TestDesktop::Kind::X11;
    }

    void aLatePanelGetsTheIconAndTheWindowHidesToIt_data() { desktops_data(); }
    void aLatePanelGetsTheIconAndTheWindowHidesToIt() {
        QFETCH(TestDesktop::Kind, kind);
        SKIP_WITHOUT(kind);
        TestDesktop desktop(kind);
        QVERIFY2(desktop.start(), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        DesktopProgram kestrova(desktop, bus.address());
        // Has to be on disk before the program starts, as the close further down counts on this
        // setting.
        QVERIFY(TestSupport::writeFile(kestrova.dataRoot() + "/settings.json", R"({"keepRunningInTray": true})"));
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        // Started without a tray, and says so.
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains(kHidden), qPrintable(kestrova.log()), 20000);
        // Means something only after the wait above: a log still empty would pass it too.
        QVERIFY(!kestrova.log().contains(kVisible));

        QVERIFY(desktop.startPanel(bus.address()));
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains(kVisible), qPrintable(kestrova.log() + desktop.log()), 30000);
        if (kind == TestDesktop::Kind::Wayland) {
            QTRY_COMPARE(registeredItems(client).size(), 1);
        } else {
            // The icon is a window of the program's own, embedded in the tray.
            QTRY_COMPARE_WITH_TIMEOUT(desktop.windowCount(pid), 2, 10000);
        }

        // Closing the window now keeps the program running in the tray.
        QVERIFY2(desktop.close(pid), qPrintable(desktop.log()));
        // A vanished window alone could also mean that the program ended, so the process state is
        // checked right after.
        QTRY_VERIFY2_WITH_TIMEOUT(!desktop.window(pid).found, qPrintable(kestrova.log()), 10000);
        QVERIFY2(kestrova.program.state() == QProcess::Running, qPrintable(kestrova.log()));
        QCOMPARE(callTimer(client, "Show").type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 10000);
    }

    void aRestartedPanelGetsTheIconBack_data() { desktops_data(); }
    void aRestartedPanelGetsTheIconBack() {
        QFETCH(TestDesktop::Kind, kind);
        SKIP_WITHOUT(kind);
        TestDesktop desktop(kind);
        QVERIFY2(desktop.start(), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        QVERIFY(desktop.startPanel(bus.address()));
        if (kind == TestDesktop::Kind::Wayland) {
            // The program is started only once the panel has registered as host, so this run
            // begins with a tray present.
            QTRY_VERIFY_WITH_TIMEOUT(
                busProperty(client, kWatcher, "/StatusNotifierWatcher", kWatcher, "IsStatusNotifierHostRegistered")
                    .toBool(),
                20000);
        }
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains(kVisible), qPrintable(kestrova.log()), 30000);

        // An hour's task runs (its frame holds for over a minute): the icon shows its frame and the tooltip
        // its state, not the idle ones.
        ItemLook idle;
        if (kind == TestDesktop::Kind::Wayland) {
            QTRY_COMPARE(registeredItems(client).size(), 1);
            // Taken before the task starts, to have something the running look must differ from.
            idle = lookOf(client, registeredItems(client).first());
            QVERIFY(!idle.pixels.isEmpty());
        }
        QCOMPARE(callTimer(client, "Start", {3600, "Long task"}).type(), QDBusMessage::ReplyMessage);
        ItemLook running;
        if (kind == TestDesktop::Kind::Wayland) {
            // Waits for the tooltip first, so that the look kept for the later comparison is read
            // after the task's state has reached the item.
            QTRY_VERIFY(lookOf(client, registeredItems(client).first()).toolTipText.contains("Long task"));
            running = lookOf(client, registeredItems(client).first());
            QVERIFY(running.pixels != idle.pixels);
        }

        desktop.stopPanel();
        // The new panel starts only after the program has noticed the loss; otherwise there might
        // be no second change to visible to count.
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.log().contains(kHidden), qPrintable(kestrova.log()), 20000);
        QVERIFY(desktop.startPanel(bus.address()));
        // Counts and does not just search, because the line from the first panel is still in the
        // log: one from the start plus one from the return makes 2.
        QTRY_VERIFY2_WITH_TIMEOUT(kestrova.logCount(kVisible) == 2, qPrintable(kestrova.log()), 30000);
        if (kind == TestDesktop::Kind::Wayland) {
            QTRY_COMPARE(registeredItems(client).size(), 1);
            const ItemLook back = lookOf(client, registeredItems(client).first());
            QCOMPARE(back.pixels, running.pixels);
            QCOMPARE(back.toolTipTitle, running.toolTipTitle);
            QCOMPARE(back.toolTipText, running.toolTipText);
        } else {
            // The main window plus the embedded icon. On X11 this shows that the icon is back, not
            // which frame it carries.
            QTRY_COMPARE_WITH_TIMEOUT(desktop.windowCount(pid), 2, 10000);
        }
    }

    // swaybar 1.7 reads no menu over D-Bus; it calls ContextMenu and expects the program to open it.
    void contextMenuOpensTheMenu() {
        SKIP_WITHOUT(TestDesktop::Kind::Wayland);
        TestDesktop desktop(TestDesktop::Kind::Wayland);
        QVERIFY2(desktop.start(), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        QVERIFY(desktop.startPanel(bus.address()));
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(registeredItems(client).size(), 1, 30000);
        // Fixes the starting count at one, so that the second window awaited below can be put down
        // to the menu.
        QCOMPARE(desktop.windowCount(pid), 1);

        const QString item = registeredItems(client).first();
        const QDBusMessage reply =
            callOver(client, item.section('/', 0, 0), "/" + item.section('/', 1), kItem, "ContextMenu", {1200, 10});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windowCount(pid), 2, 10000);
    }

    // A click on the icon with the panel's token focuses the window; sway does not know this token,
    // so the window asks again without it.
    void aTrayClickWithATokenFocusesTheWindow() {
        SKIP_WITHOUT(TestDesktop::Kind::Wayland);
        TestDesktop desktop(TestDesktop::Kind::Wayland);
        QVERIFY2(desktop.start(TestDesktop::Activation::Focus), qPrintable(desktop.log()));
        TestSupport::PrivateDBusSession bus;
        const QDBusConnection client = bus.connect("client");
        QVERIFY(desktop.startPanel(bus.address()));
        DesktopProgram kestrova(desktop, bus.address());
        QVERIFY2(kestrova.start(), qPrintable(TestSupport::describe(kestrova.program)));
        const qint64 pid = kestrova.pid();
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(pid).found, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(registeredItems(client).size(), 1, 30000);
        // A second program takes the focus, so that the click has something to change.
        DesktopProgram other(desktop, QString());
        QVERIFY(other.start({"--in-memory"}));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.window(other.pid()).focused, 20000);
        QVERIFY(!desktop.window(pid).focused);

        const QString item = registeredItems(client).first();
        const QString service = item.section('/', 0, 0);
        const QString path = "/" + item.section('/', 1);
        // The token goes first because Activate carries only a position; the item has to hold the
        // token by the time the click arrives.
        QCOMPARE(callOver(client, service, path, kItem, "ProvideXdgActivationToken", {"token-of-the-panel"}).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(callOver(client, service, path, kItem, "Activate", {1200, 10}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).focused, qPrintable(kestrova.log()), 10000);
        QTRY_VERIFY2(kestrova.log().contains("Tray icon clicked; token: true"), qPrintable(kestrova.log()));

        // The next click came without a token: the used one is not offered again, and the window still
        // comes forward.
        QVERIFY(desktop.focus(other.pid()));
        // Without this wait the focus check after the next click could pass on the focus left from
        // the first one.
        QTRY_VERIFY(!desktop.window(pid).focused);
        QCOMPARE(callOver(client, service, path, kItem, "Activate", {1200, 10}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY2_WITH_TIMEOUT(desktop.window(pid).focused, qPrintable(kestrova.log()), 10000);
        QTRY_VERIFY2(kestrova.log().contains("Tray icon clicked; token: false"), qPrintable(kestrova.log()));
    }
};

// The test process needs no display of its own: the windows belong to the programs it starts.
QTEST_GUILESS_MAIN(TestLateTray)
#include "tst_latetray.moc"
