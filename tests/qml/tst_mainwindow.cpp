// Loads the real main window with the real models, published by the application object on a
// throw-away data root, and walks through the pages the way a user does. Any QML warning fails.
#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/filteredtaskslistmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Services/devnullnotificationservice.h"
#include "fakeclock.h"
#include "kestrovaapp.h"
#include "privatedbussession.h"
#include "program.h"
#include "qmlwarningcollector.h"
#include "temporarydataroot.h"

using TestSupport::QmlWarningCollector;

namespace {

// Walks the visual tree depth first and returns the first item that satisfies the predicate,
// testing a parent before its children. It follows childItems(), so it sees the scene as parented
// for display, and hidden items are found too; callers check visibility themselves. A null root
// gives null, which lets a failed lookup be passed straight on to another search.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
    if (root == nullptr) {
        return nullptr;
    }
    if (matches(root)) {
        return root;
    }
    // The list is kept in a const local so that the range-for reads it without detaching the
    // container. It is also a copy of the pointers, taken before the recursion begins.
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, matches)) {
            return found;
        }
    }
    return nullptr;
}

// Compares the object name exactly and returns the first match in tree order. Rows of a list share
// names such as "dotsMenu", so with several rows this gives just one of them; tests that care
// which row they hit first wait until a single row is left. The lambda may capture the name by
// reference because the search ends before this call returns.
QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    return findItem(root, [&name](QQuickItem* item) { return item->objectName() == name; });
}

// Adds 1 for the root itself if it matches and then the counts of the subtrees, so a list with two
// built rows gives 2 for "dotsMenu". Hidden items and rows still fading out are counted as long as
// they are in the tree, which is why the tests poll this beside the model's own count. Unlike
// findItem(), it needs a root that is not null.
int countNamed(QQuickItem* root, const QString& name) {
    int count = root->objectName() == name ? 1 : 0;
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        count += countNamed(child, name);
    }
    return count;
}

// A row of an open drop-down, found by its caption.
QQuickItem* findDropdownRow(QQuickItem* root, const QString& caption) {
    // Rows share one object name, so the caption decides between them. An item without an
    // "itemText" property yields an empty string and cannot match a caption that has text.
    return findItem(root, [&caption](QQuickItem* item) {
        return item->objectName() == QLatin1String("dropDownItem") && item->property("itemText").toString() == caption;
    });
}

// QTest types text into widgets only; a QML window gets it key by key.
void typeText(QWindow* window, const QString& text) {
    // Characters must fit in Latin-1, because toLatin1() turns others into a zero byte. Text
    // beyond that range, such as emoji, goes in through the clipboard in
    // descriptionFieldsTakeOnlyText(). The keys go to the window, so the receiving field must
    // already have the focus.
    for (const QChar character : text) {
        QTest::keyClick(window, character.toLatin1());
    }
}

} // namespace

// QtTest runs init() before and cleanup() after each test function, and again for each row of a
// function that has a matching _data slot, so no test sees the models or files of another. The
// helpers stay outside the private slots section on purpose: a slot without arguments, such as
// loadWindow(), would otherwise be run as a test of its own.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsWithoutWarnings();
    void startAndCancelATask();
    void stopLeavesOnlyResetWhichReturnsToSetup();
    void startATodoItemFromItsMenu();
    void removeAndMarkDoneFromTheMenu();
    void dateFilterIsRemembered();
    void settingsPageWritesTheModel();
    void updateAnnouncementOpensTheUpdateWindow();
    void closingSavesGeometryAndShutsDown();
    void pauseAndResumeByButtonAndSpace();
    void returnStarts_data();
    void returnStarts();
    void arrowAndPageKeysStep_data();
    void arrowAndPageKeysStep();
    void tabOrder();
    void undoCancel();
    void undoRemove();
    void historyShowsReadableDurations();
    void shortcutsSwitchTabsAndQuit();
    void statisticsPageLoadsOnlyWhenOpened();
    void pagesAreBuiltWhenFirstShown_data();
    void pagesAreBuiltWhenFirstShown();
    void editAndRemoveAHistoryRecord();
    void addAndEditAnIntervalInTheDialog();
    void searchReachesTheArchive();
    void statisticsPageWithoutHistoryShowsAnEmptyState();
    void everyPageIsReachableByTab_data();
    void everyPageIsReachableByTab();
    void keysOperateCheckboxMenuAndFilter();
    void descriptionFieldsTakeOnlyText_data();
    void descriptionFieldsTakeOnlyText();
    void timerShowsTheDescriptionOfWhatRuns_data();
    void timerShowsTheDescriptionOfWhatRuns();
    void breakOfferedRunsInItsColourAndGrows();
    void breakOverOffersTheNextTask_data();
    void breakOverOffersTheNextTask();
    void awayPromptAnswers_data();
    void awayPromptAnswers();

private:
    void loadWindow();
    // The helpers that return void check with QVERIFY and QCOMPARE themselves. A failed check
    // there marks the test as failed but returns from the helper only; the calling test goes on
    // with its next line.
    void click(QQuickItem* item);
    void clickDropdownRow(const QString& caption);
    QQuickItem* item(const QString& name);
    QObject* contextObject(const char* name);
    int currentPage();
    void showPage(const QString& tabButton, int expectedIndex);
    void addHistoryAndTodo();
    bool focusIsOn(const QString& name);

    // The owning members are declared with the surroundings first and the program after them, so
    // that implicit destruction, which runs in reverse, also takes the program down before its
    // clock, bus and files. cleanup() does the same explicitly.
    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::unique_ptr<TestSupport::PrivateDBusSession> m_bus;
    // Time moved by hand, for the tests that need whole minutes to pass.
    std::unique_ptr<TestSupport::FakeClock> m_clock;
    // Owns the application object, its models and the first engine. The raw pointers below lead
    // into it and are cleared before it is reset.
    std::unique_ptr<Program> m_program;
    KestrovaApp* m_app = nullptr;
    // The program's engine, or one built anew on the same models.
    QQmlApplicationEngine* m_engine = nullptr;
    // Set only by loadWindow(), for tests that need a second window on the same models. It must go
    // before m_program, because its QML is bound to models that live there.
    std::unique_ptr<QQmlApplicationEngine> m_reloadedEngine;
    // Outlives both engines in cleanup(), so that warnings given while the windows are torn down
    // are still collected.
    std::unique_ptr<QmlWarningCollector> m_warnings;
    // Borrowed from whichever engine loaded it last; item(), click() and the key events work on
    // this window.
    QQuickWindow* m_window = nullptr;
    // Set by tests that close the window or quit through it. That path shuts the application down
    // by itself, and cleanup() must then not call shutdown() a second time.
    bool m_shutDownByWindow = false;
};

// Builds the surroundings first and the program last: data root, bus, a fake clock where needed,
// then the program with its seams, and finally the window. The warnings are connected between
// construction and start(), so that loading the main window is already watched.
void TestMainWindow::init() {
    m_dataRoot = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_dataRoot->isValid());
    m_bus = std::make_unique<TestSupport::PrivateDBusSession>();
    QVERIFY2(m_bus->isValid(), "dbus-daemon did not start");

    // The program as it is built for the desktop, on a bus of the test's own.
    Program::Seams seams;
    // The first entry stands in the place of the program name, as in argv; the options follow it.
    seams.arguments = QStringList{QStringLiteral("kestrova"), QStringLiteral("--in-memory")};
    // An id of its own is also the name looked for on the bus at the end of this function, so the
    // two must stay the same value.
    seams.applicationId = QStringLiteral("org.kestrova.WindowTest");
    seams.bus = m_bus->connect(QStringLiteral("program"));
    // Lies under the temporary root, so that the configuration of whoever runs the tests is
    // neither read nor changed.
    seams.configHome = m_dataRoot->filePath(QStringLiteral("config"));
    seams.programPath = QStringLiteral("/usr/bin/kestrova");
    // The program runs inside the test executable and is built again for each test, so it must not
    // act as if the process were its own.
    seams.ownProcess = false;
    // currentTestFunction() gives the bare slot name without the data row, so one comparison
    // covers both rows of each of these tests. The names are plain strings: renaming one of the
    // slots without changing them leaves m_clock null, and the test's first tick() would
    // dereference it.
    const QByteArray test(QTest::currentTestFunction());
    if (test == "awayPromptAnswers" || test == "breakOverOffersTheNextTask") {
        m_clock = std::make_unique<TestSupport::FakeClock>();
        // Only a pointer is handed over. The clock must therefore exist before the program is
        // built and stay alive until the program is gone, which cleanup() ensures by resetting it
        // afterwards.
        seams.clock = m_clock.get();
    }
    m_program = std::make_unique<Program>(seams);
    m_app = &m_program->app();
    // After initialize(), which may install the program's log handler: the collector passes on to it.
    m_warnings = std::make_unique<QmlWarningCollector>();
    m_engine = &m_program->engine();
    // Connected before start(), because warnings emitted while the QML is being loaded would
    // otherwise be missed. The lambda uses m_warnings unchecked, so the collector has to be there
    // before the connection and remain until the engine is destroyed.
    connect(m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            m_warnings->add(error.toString());
        }
    });
    QVERIFY(m_program->start());
    m_window = m_program->window();
    QVERIFY(m_window != nullptr);
    // Clicks and focus checks need a window that is really on the screen. Without this wait the
    // first events could be sent before the scene is laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Scripts reach the window's program on the bus.
    QVERIFY(m_bus->connect(QStringLiteral("watcher")).interface()->isServiceRegistered(seams.applicationId));
}

// Takes things down in the order of their dependence and gives the verdict on warnings last. The
// checks on m_app and m_warnings allow for an init() that stopped at one of its early checks,
// before these were set.
void TestMainWindow::cleanup() {
    m_window = nullptr;
    // The reloaded engine goes while the program's models still exist; its bindings would
    // otherwise point at destroyed objects.
    m_reloadedEngine.reset();
    // Skipped when the test has already ended the program through its window. The flag is then
    // cleared, since the same test object serves the tests that follow.
    if (m_app && !m_shutDownByWindow) {
        m_app->shutdown();
    }
    m_shutDownByWindow = false;
    m_engine = nullptr;
    m_app = nullptr;
    m_program.reset();
    m_clock.reset();
    m_bus.reset();
    m_dataRoot.reset();
    // Copied only after both engines are destroyed, so that a binding that breaks during teardown
    // fails the test as well.
    const QStringList warnings = m_warnings ? m_warnings->warnings() : QStringList();
    m_warnings.reset();
    // Has to be the last statement: a failing QVERIFY2 returns at once, and any reset placed after
    // it would be skipped and leak into the next test.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Loads the main window a second time in a fresh engine, on the models the running program already
// has. What the new window shows can then come only from those models and not from the state of
// the old QML items. Afterwards m_engine and m_window refer to the new pair, while the program's
// own engine is not destroyed here. Pointers to items taken before the call belong to the old
// window.
void TestMainWindow::loadWindow() {
    m_window = nullptr;
    m_reloadedEngine = std::make_unique<QQmlApplicationEngine>();
    m_engine = m_reloadedEngine.get();
    // The new engine has a warnings signal of its own, so the connection made in init() does not
    // cover it.
    connect(m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            m_warnings->add(error.toString());
        }
    });
    m_window = m_program->loadWindow(*m_engine);
    // A load that failed leaves no root object, and a second top-level object would make it
    // unclear which window is under test; exactly one is accepted.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    QVERIFY(m_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Searches anew on each call, because pages are built when first shown and list rows come and go;
// a pointer is only worth keeping while its page or row stays. It returns a value, so it cannot
// use QVERIFY and logs the missing name instead, which tells which lookup failed when a later
// check stops the test.
QQuickItem* TestMainWindow::item(const QString& name) {
    QQuickItem* found = findNamed(m_window->contentItem(), name);
    if (found == nullptr) {
        qWarning() << "No item named" << name;
    }
    return found;
}

// Sends a real mouse event to the middle of the item, so whatever lies on top there receives it,
// as it would for a user. An item 100 by 40 at scene position (20, 60) is clicked at (70, 80).
void TestMainWindow::click(QQuickItem* target) {
    QVERIFY(target != nullptr);
    // isVisible() takes the parents into account, so an item on a hidden page fails here, with its
    // name as the message. It does not tell whether the item is scrolled out of the window.
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Chooses an entry of a drop-down that an earlier click is opening, and returns only when the list
// is gone again.
void TestMainWindow::clickDropdownRow(const QString& caption) {
    QQuickItem* list = nullptr;
    // The assignment inside the condition is repeated at each poll until the search succeeds, so
    // the pointer holds the found item afterwards. The same form is used for rows that appear a
    // little later than the model's count.
    QTRY_VERIFY((list = findNamed(m_window->contentItem(), QStringLiteral("dropDown"))) != nullptr);
    // The list opens with an animation; its rows are laid out once it has its full height.
    QTRY_COMPARE(list->height(), list->parentItem()->property("dropDownHeight").toReal());
    // A caption that is not in the list gives null, and click() reports that as its first check.
    click(findDropdownRow(list, caption));
    // Waits until the closed list has left the tree. Otherwise the next call could find this old
    // list, or a click could land on it while it closes.
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) == nullptr);
}

// The indices are places in the tab view: 0 is the setup page, 1 the countdown, 2 the tasks, 3 the
// settings and 4 the statistics. The timer button leads to 0 or 1 depending on whether there is a
// countdown to show, so the caller states which one it expects.
void TestMainWindow::showPage(const QString& tabButton, int expectedIndex) {
    click(item(tabButton));
    QTRY_COMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), expectedIndex);
}

void TestMainWindow::loadsWithoutWarnings() {
    QCOMPARE(m_window->width(), 400);
    QCOMPARE(m_window->height(), 420);
    // Nothing stored yet: the window is centred on the screen.
    const QRect screen = m_window->screen()->geometry();
    // On a screen of 1920 by 1080 the window's corner must be at x = (1920 - 400) / 2 = 760 and y
    // = (1080 - 420) / 2 = 330. The formula leaves out the screen's own offset, so it fits a
    // screen that starts at the origin.
    QCOMPARE(m_window->x(), (screen.width() - 400) / 2);
    QCOMPARE(m_window->y(), (screen.height() - 420) / 2);
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    // The description can be typed at once.
    QVERIFY(item(QStringLiteral("taskInput"))->hasActiveFocus());
    // Every page once, so that each builds its contents with the real models.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    // The task page has two halves; without this click the to-do half would not be shown during
    // the walk.
    click(item(QStringLiteral("todoLink")));
    showPage(QStringLiteral("settingsTabButton"), 3);
    showPage(QStringLiteral("statisticsTabButton"), 4);
    showPage(QStringLiteral("timerTabButton"), 0);
    // Walking through the pages must not have opened a dialog as a side effect.
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    // The font loaders belong to the shared Style, which any file of the program can import.
    QQmlComponent probe(m_engine);
    // A small component made from a string imports the style just as a file of the program would
    // and hands the object out through a property. The URL gives the text a place in the
    // resources, and error messages name it.
    probe.setData("import QtQml 2.2\nimport \"qrc:/Style\"\nQtObject { property var style: Style }",
                  QUrl(QStringLiteral("qrc:/styleprobe.qml")));
    // create() leaves ownership with the caller, so the object is held here and destroyed with the
    // test. On failure it is null and errorString() says why.
    std::unique_ptr<QObject> probed(probe.create());
    QVERIFY2(probed != nullptr, qPrintable(probe.errorString()));
    QObject* style = probed->property("style").value<QObject*>();
    QVERIFY(style != nullptr);
    // Each loader has to report a family name that begins with Roboto, so a font that is not
    // loaded as such is caught; the message names the loader concerned.
    for (const char* font : {"regularLoader", "mediumLoader", "boldLoader"}) {
        QObject* loader = style->property(font).value<QObject*>();
        QVERIFY2(loader != nullptr, font);
        QVERIFY2(loader->property("name").toString().startsWith(QLatin1String("Roboto")), font);
    }
}

void TestMainWindow::startAndCancelATask() {
    QObject* taskModel = m_engine->rootContext()->contextProperty(QStringLiteral("taskModel")).value<QObject*>();
    QVERIFY(taskModel != nullptr);

    click(item(QStringLiteral("taskInput")));
    typeText(m_window, QStringLiteral("Read the paper"));
    QQuickItem* hours = item(QStringLiteral("hoursTumbler"));
    QQuickItem* minutes = item(QStringLiteral("minutesTumbler"));
    // The fields hold text of two digits. Setting the property directly skips the keyboard, which
    // arrowAndPageKeysStep() covers. 00 hours and 01 minute is the shortest length the page
    // accepts and must appear as "01:00" on the dial.
    hours->setProperty("value", QStringLiteral("00"));
    minutes->setProperty("value", QStringLiteral("01"));

    click(item(QStringLiteral("startButton")));
    QVERIFY(taskModel->property("inProgress").toBool());
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);
    // Read straight after the click, without polling, so the dial has to show the full length
    // before the first second has gone by.
    QCOMPARE(item(QStringLiteral("radialBar"))->property("suffixText").toString(), QStringLiteral("01:00"));
    QCOMPARE(item(QStringLiteral("taskLabel"))->property("text").toString(), QStringLiteral("Read the paper"));
    QVERIFY(item(QStringLiteral("stopButton"))->isVisible());
    QVERIFY(item(QStringLiteral("cancelButton"))->isVisible());
    QVERIFY(!item(QStringLiteral("resetButton"))->isVisible());
    // While the task runs, the timer tab leads back to the countdown.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    showPage(QStringLiteral("timerTabButton"), 1);

    // Cancelling goes back to the setup page by itself and keeps the description for another try.
    // Stopping behaves differently: it stays on the countdown page until Reset is pressed, as the
    // next test shows.
    click(item(QStringLiteral("cancelButton")));
    QVERIFY(!taskModel->property("inProgress").toBool());
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    QCOMPARE(item(QStringLiteral("taskInput"))->property("text").toString(), QStringLiteral("Read the paper"));
}

void TestMainWindow::stopLeavesOnlyResetWhichReturnsToSetup() {
    item(QStringLiteral("minutesTumbler"))->setProperty("value", QStringLiteral("05"));
    click(item(QStringLiteral("startButton")));
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);

    click(item(QStringLiteral("stopButton")));
    // The page must not change by itself after a stop; only the set of buttons does. Going back to
    // the setup page takes the click on Reset below.
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);
    QVERIFY(!item(QStringLiteral("stopButton"))->isVisible());
    QVERIFY(!item(QStringLiteral("cancelButton"))->isVisible());
    QVERIFY(item(QStringLiteral("resetButton"))->isVisible());

    click(item(QStringLiteral("resetButton")));
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    // The timer tab now leads to the setup page again.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    showPage(QStringLiteral("timerTabButton"), 0);
}

void TestMainWindow::startATodoItemFromItsMenu() {
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("todoLink")));
    click(item(QStringLiteral("todoTaskInput")));
    typeText(m_window, QStringLiteral("Call the plumber"));
    QTest::keyClick(m_window, Qt::Key_Return);
    // The field empties itself once Return has added the item, so the next to-do can be typed
    // without deleting the last one.
    QCOMPARE(item(QStringLiteral("todoTaskInput"))->property("text").toString(), QString());

    QQuickItem* list = item(QStringLiteral("todoTasksListView"));
    // The model's count and the row on the screen do not change at the same moment, so the test
    // waits first for the count and then for the row's menu button.
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(list, QStringLiteral("dotsMenu"))) != nullptr);
    click(dots);
    clickDropdownRow(QStringLiteral("Start"));

    // "Start" in this menu does not start the countdown: it leads to the setup page with the
    // description filled in, and the user still chooses the length there.
    QTRY_COMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    QCOMPARE(item(QStringLiteral("taskInput"))->property("text").toString(), QStringLiteral("Call the plumber"));
}

// Each row names the field, the text put on the clipboard and the text the field must hold
// afterwards. An empty "kept" means that the paste was refused as a whole.
void TestMainWindow::descriptionFieldsTakeOnlyText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    // One such character takes four bytes in UTF-8 and two units in a QString. The rows of 140 and
    // 141 therefore show that the limit counts characters and not QChars: 140 of them are 280
    // units long and still accepted.
    const QString tomato = QString::fromUtf8("\xF0\x9F\x8D\x85");
    QTest::newRow("setup: plain text") << "taskInput"
                                       << "Read the paper"
                                       << "Read the paper";
    QTest::newRow("setup: 140 emoji") << "taskInput" << tomato.repeated(140) << tomato.repeated(140);
    // One character over the limit. The expected result is an empty field and not the first 140,
    // since a text that is too long is refused rather than cut.
    QTest::newRow("setup: 141 emoji") << "taskInput" << tomato.repeated(141) << "";
    // The leading "x" is harmless by itself; that it does not stay behind shows that one control
    // character spoils the entire paste.
    QTest::newRow("setup: an escape sequence") << "taskInput"
                                               << "x\x1b]0;title\x07"
                                               << "";
    // The override is no control character in the ASCII sense but an invisible one that reorders
    // what is displayed, so a check for low character codes alone would let it through.
    QTest::newRow("to-do: a right-to-left override") << "todoTaskInput" << QString::fromUtf8("abc\u202Efdp.exe") << "";
    // DEL has the code 0x7f, above the printable ASCII range, and is missed by a test that only
    // looks for codes below the space.
    QTest::newRow("to-do: DEL") << "todoTaskInput"
                                << "a\x7f"
                                << "";
    QTest::newRow("to-do: plain text") << "todoTaskInput"
                                       << "Buy stamps"
                                       << "Buy stamps";
    // Dropped as D-Bus drops it: Qt's JSON reader would drop it on the next start.
    const QString mark(QChar::ByteOrderMark);
    QTest::newRow("setup: a leading byte order mark") << "taskInput" << mark + "Read the paper"
                                                      << "Read the paper";
    // Two marks in a row make sure that leading marks are removed until none is left, and not just
    // the first.
    QTest::newRow("to-do: two leading byte order marks") << "todoTaskInput" << mark + mark + "Buy stamps"
                                                         << "Buy stamps";
}

// What is pasted into a description field is taken whole or not at all, as the bus and the command
// line take it.
void TestMainWindow::descriptionFieldsTakeOnlyText() {
    QFETCH(QString, field);
    // The setup field is on the page shown at start; the to-do field exists only after its page
    // and its half of that page have been opened.
    if (field == QLatin1String("todoTaskInput")) {
        showPage(QStringLiteral("tasksListTabButton"), 2);
        click(item(QStringLiteral("todoLink")));
    }
    click(item(field));
    QFETCH(QString, pasted);
    QGuiApplication::clipboard()->setText(pasted);
    // Uses the platform's key sequence for pasting, so the text takes the same way into the field
    // as a user's paste and meets the field's own checks. Setting the text property would go round
    // the key handling.
    QTest::keySequence(m_window, QKeySequence::Paste);
    QTEST(item(field)->property("text").toString(), "kept");
}

void TestMainWindow::removeAndMarkDoneFromTheMenu() {
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("todoLink")));
    click(item(QStringLiteral("todoTaskInput")));
    typeText(m_window, QStringLiteral("Buy stamps"));
    QTest::keyClick(m_window, Qt::Key_Return);
    // No click in between: the field must keep the focus after Return, so that several items can
    // be entered one after another.
    typeText(m_window, QStringLiteral("Fix the bike"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QQuickItem* list = item(QStringLiteral("todoTasksListView"));
    QTRY_COMPARE(list->property("count").toInt(), 2);

    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(list, QStringLiteral("dotsMenu"))) != nullptr);
    click(dots);
    clickDropdownRow(QStringLiteral("Remove"));
    QTRY_COMPARE(list->property("count").toInt(), 1);

    // The removed row fades out before it goes; wait for it so the click reaches the remaining one.
    QTRY_COMPARE(countNamed(list, QStringLiteral("dotsMenu")), 1);
    // With a single menu button left in the tree, the first match is certain to belong to the
    // remaining item.
    click(findNamed(list, QStringLiteral("dotsMenu")));
    clickDropdownRow(QStringLiteral("Mark done"));
    QTRY_COMPARE(list->property("count").toInt(), 0);

    // "Mark done" moves the item from one half of the page to the other. The history is empty at
    // the start of each test, so the one record found here is the item just marked.
    click(item(QStringLiteral("doneLink")));
    QQuickItem* history = item(QStringLiteral("tasksListView"));
    QTRY_COMPARE(history->property("count").toInt(), 1);
    QTRY_VERIFY(!item(QStringLiteral("nothingFound"))->isVisible());
}

void TestMainWindow::dateFilterIsRemembered() {
    auto* settings = m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>();
    QVERIFY(settings != nullptr);
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("dateFilterComboBox")));
    clickDropdownRow(QStringLiteral("Last 7 days"));
    // The third entry, counted from 0, is stored as soon as it is chosen; nothing has to be
    // confirmed.
    QCOMPARE(settings->property("selectedTaskCategory").toInt(), 2);

    // A window built anew shows the remembered choice.
    loadWindow();
    showPage(QStringLiteral("tasksListTabButton"), 2);
    QQuickItem* combo = item(QStringLiteral("dateFilterComboBox"));
    // Both the index and the caption are compared, because the box could hold the right index and
    // still display the text of another entry.
    QCOMPARE(combo->property("selectedIndex").toInt(), 2);
    QCOMPARE(findNamed(combo, QStringLiteral("selectedText"))->property("text").toString(),
             QStringLiteral("Last 7 days"));
}

void TestMainWindow::settingsPageWritesTheModel() {
    auto* settings = m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>();
    QVERIFY(settings != nullptr);
    showPage(QStringLiteral("settingsTabButton"), 3);

    QQuickItem* reminder = item(QStringLiteral("reminderComboBox"));
    // These are the values of a fresh configuration. They are checked before anything is clicked,
    // so that the changes below are known to come from the clicks.
    QCOMPARE(findNamed(reminder, QStringLiteral("selectedText"))->property("text").toString(),
             QStringLiteral("Each 30 minutes"));
    for (const char* name :
         {"showTaskBarProgressCheckbox", "showProgressNotificationsCheckbox", "showTrayIconCheckbox"}) {
        QVERIFY2(item(QString::fromLatin1(name))->property("checked").toBool(), name);
    }

    click(item(QStringLiteral("showTrayIconCheckbox")));
    QCOMPARE(settings->property("showTrayIcon").toBool(), false);

    click(reminder);
    clickDropdownRow(QStringLiteral("Never"));
    // The model stores the position in the list, and "Never" is its first entry.
    QCOMPARE(settings->property("todoReminderSelectedIndex").toInt(), 0);
}

void TestMainWindow::updateAnnouncementOpensTheUpdateWindow() {
    // Emitting the signal directly stands in for a newer version having been found, so the test
    // depends on no network and on no real update.
    emit m_app->updateAvailable(QStringLiteral("https://example.org/kestrova.deb"));
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 1);
    QQuickItem* updateWindow = item(QStringLiteral("updateWindow"));
    QVERIFY(updateWindow != nullptr);
    QVERIFY(updateWindow->isVisible());
    QVERIFY(item(QStringLiteral("openButton"))->isVisible());
    QCOMPARE(item(QStringLiteral("updateLink"))->property("text").toString(),
             QStringLiteral("https://example.org/kestrova.deb"));

    QTest::keyClick(m_window, Qt::Key_Escape);
    // The counter and the item are awaited separately: the dialog counts as closed at one moment
    // and leaves the tree at another.
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("updateWindow")) == nullptr);
}

void TestMainWindow::closingSavesGeometryAndShutsDown() {
    // The test needs the concrete settings class, because it calls getters on it instead of
    // reading properties by name.
    auto* settings = qobject_cast<Models::SettingsModel*>(
        m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>());
    QVERIFY(settings != nullptr);
    // A size different from the initial 400 by 420, so that the values read from the settings
    // later can only come from saving this window. The window system applies a resize in its own
    // time, hence the polling on the width.
    m_window->resize(450, 480);
    QTRY_COMPARE(m_window->width(), 450);

    m_window->close();
    // From here on the closing of the window takes care of the shutdown, and cleanup() has to
    // leave it out.
    m_shutDownByWindow = true;
    // The window stays until the closing delay has passed.
    QVERIFY(m_window->isVisible());
    // During the closing delay the window is only minimized, which still counts as visible to Qt.
    // The geometry must nevertheless have been saved already, with the size from before the
    // minimizing.
    QCOMPARE(m_window->visibility(), QWindow::Minimized);
    QCOMPARE(settings->getAppWidth(0), 450);
    QCOMPARE(settings->getAppHeight(0), 480);
}

// Looks in the current engine, so after loadWindow() it answers for the new window. A name that is
// not published, or that holds no QObject, gives null.
QObject* TestMainWindow::contextObject(const char* name) {
    return m_engine->rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
}

// Reads the index once, without waiting. Inside QTRY_COMPARE the call is repeated at each poll, so
// it suits page changes that take a moment as well.
int TestMainWindow::currentPage() {
    return item(QStringLiteral("mainTabView"))->property("currentIndex").toInt();
}

void TestMainWindow::pauseAndResumeByButtonAndSpace() {
    QObject* taskModel = contextObject("taskModel");
    item(QStringLiteral("minutesTumbler"))->setProperty("value", QStringLiteral("05"));
    click(item(QStringLiteral("startButton")));
    QCOMPARE(currentPage(), 1);
    QQuickItem* pauseButton = item(QStringLiteral("pauseButton"));
    QQuickItem* caption = item(QStringLiteral("pausedCaption"));
    QQuickItem* dial = item(QStringLiteral("radialBar"));
    // The colour is remembered instead of written down as a value, so the test holds for whatever
    // colours the style defines: it must change on pausing and come back on resuming.
    const QColor runningColour = dial->property("progressColor").value<QColor>();
    QCOMPARE(pauseButton->property("text").toString(), QStringLiteral("Pause"));
    QVERIFY(!caption->isVisible());

    click(pauseButton);
    QVERIFY(taskModel->property("paused").toBool());
    QCOMPARE(pauseButton->property("text").toString(), QStringLiteral("Resume"));
    QVERIFY(caption->isVisible());
    QVERIFY(dial->property("progressColor").value<QColor>() != runningColour);

    // The key is sent while the pause button was the last thing clicked. One press must toggle
    // once; if both the button and the page reacted to it, the timer would be paused again.
    QTest::keyClick(m_window, Qt::Key_Space);
    QVERIFY(!taskModel->property("paused").toBool());
    QVERIFY(!caption->isVisible());
    QCOMPARE(dial->property("progressColor").value<QColor>(), runningColour);

    // Space also works when the page was just opened, before anything was clicked.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    showPage(QStringLiteral("timerTabButton"), 1);
    QTest::keyClick(m_window, Qt::Key_Space);
    QVERIFY(taskModel->property("paused").toBool());

    // Stop while paused ends the task.
    click(item(QStringLiteral("stopButton")));
    QVERIFY(!taskModel->property("inProgress").toBool());
    QVERIFY(!taskModel->property("paused").toBool());
}

void TestMainWindow::returnStarts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    // The key is stored as an int, since the column has that type, and is cast back to Qt::Key
    // where it is sent.
    QTest::newRow("Return in the description") << "taskInput" << int(Qt::Key_Return);
    QTest::newRow("Enter in the hours") << "hoursTumbler" << int(Qt::Key_Enter);
    QTest::newRow("Return in the minutes") << "minutesTumbler" << int(Qt::Key_Return);
}

void TestMainWindow::returnStarts() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QObject* taskModel = contextObject("taskModel");
    click(item(QStringLiteral("taskInput")));
    typeText(m_window, QStringLiteral("Draft"));
    // In the first row this clicks the description a second time; in the others it moves the focus
    // away, so the typed text must survive the change of field.
    click(item(field));
    QTest::keyClick(m_window, Qt::Key(key));
    QVERIFY(taskModel->property("inProgress").toBool());
    QCOMPARE(currentPage(), 1);
    QCOMPARE(taskModel->property("taskDescription").toString(), QStringLiteral("Draft"));
    // The test leaves the time fields alone, so 25 minutes is the length a fresh setup page
    // offers.
    QCOMPARE(taskModel->property("minutes").toInt(), 25);
}

// Up and Down change either field by 1. The page keys move the minutes by 10 but the hours by 1.
// Results are held within the range: 55 + 10 would be 65 and stops at 59, and the hours stop at
// 23.
void TestMainWindow::arrowAndPageKeysStep_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up a minute") << "minutesTumbler"
                                 << "00"
                                 << "25" << int(Qt::Key_Up) << "26";
    QTest::newRow("down a minute") << "minutesTumbler"
                                   << "00"
                                   << "25" << int(Qt::Key_Down) << "24";
    QTest::newRow("page up ten minutes") << "minutesTumbler"
                                         << "00"
                                         << "25" << int(Qt::Key_PageUp) << "35";
    QTest::newRow("page down ten minutes") << "minutesTumbler"
                                           << "01"
                                           << "25" << int(Qt::Key_PageDown) << "15";
    QTest::newRow("page up stops at the top") << "minutesTumbler"
                                              << "00"
                                              << "55" << int(Qt::Key_PageUp) << "59";
    // With 00 hours, going down from 01 would make an interval of no length, so the value stays.
    // With an hour set, zero minutes would be allowed, which is what the row's name refers to.
    QTest::newRow("zero minutes need an hour") << "minutesTumbler"
                                               << "00"
                                               << "01" << int(Qt::Key_Down) << "01";
    QTest::newRow("up an hour") << "hoursTumbler"
                                << "01"
                                << "25" << int(Qt::Key_Up) << "02";
    QTest::newRow("page up one hour") << "hoursTumbler"
                                      << "01"
                                      << "25" << int(Qt::Key_PageUp) << "02";
    QTest::newRow("hours stop at 23") << "hoursTumbler"
                                      << "23"
                                      << "25" << int(Qt::Key_Up) << "23";
}

void TestMainWindow::arrowAndPageKeysStep() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    // Both fields are set even though only one is tested, because the lower limit of the minutes
    // depends on the hours.
    item(QStringLiteral("hoursTumbler"))->setProperty("value", hours);
    item(QStringLiteral("minutesTumbler"))->setProperty("value", minutes);
    QQuickItem* tumbler = item(field);
    click(tumbler);
    QTest::keyClick(m_window, Qt::Key(key));
    QCOMPARE(tumbler->property("value").toString(), expected);

    // The value stays selected: digits typed next replace it.
    QTest::keyClick(m_window, Qt::Key_1);
    QTest::keyClick(m_window, Qt::Key_2);
    // If the selection were lost after the step, the digits would be added to the old value or
    // placed inside it. 12 is within the range of both fields, so one check serves the rows for
    // hours and for minutes.
    QCOMPARE(tumbler->property("value").toString(), QStringLiteral("12"));
}

void TestMainWindow::tabOrder() {
    // The order starts after the description, which has the focus at first, and ends with it
    // again: eight presses go once round the page.
    const QStringList forward{"hoursTumbler",       "minutesTumbler",      "startButton",       "timerTabButton",
                              "tasksListTabButton", "statisticsTabButton", "settingsTabButton", "taskInput"};
    auto focused = [this]() { return m_window->activeFocusItem(); };
    // The item that has the focus may be an inner part of a control, such as its text input, so
    // the search climbs through the parents until one has the expected name.
    auto within = [this](QQuickItem* focus, const QString& name) {
        for (QQuickItem* i = focus; i != nullptr; i = i->parentItem()) {
            if (i->objectName() == name) {
                return true;
            }
        }
        return false;
    };

    QVERIFY(item(QStringLiteral("taskInput"))->hasActiveFocus());
    for (const QString& name : forward) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QVERIFY2(within(focused(), name), qPrintable(name));
    }
    // Reached by the keyboard, the button shows its focus ring.
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    // Five steps back from the description pass the settings, statistics, tasks and timer buttons
    // and reach the start button.
    QVERIFY(item(QStringLiteral("startButton"))->property("visualFocus").toBool());
    // One step back and one forward arrive at the same button from the other side, so the ring is
    // checked for both directions of travel.
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(item(QStringLiteral("startButton"))->property("visualFocus").toBool());
    // Five steps forward undo the five steps back and return to the description, which the
    // backward walk needs as its starting point.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
    }
    QVERIFY(within(focused(), QStringLiteral("taskInput")));
    // Reversed, the list begins with the description, where the focus already is. That entry is
    // taken off the front and put at the end, so this walk also makes a full round of eight steps.
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward << QStringLiteral("taskInput");
    for (const QString& name : backward) {
        QTest::keyClick(m_window, Qt::Key_Backtab);
        QVERIFY2(within(focused(), name), qPrintable(name));
    }

    // Return on a focused tab button opens its page.
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    QTest::keyClick(m_window, Qt::Key_Backtab);
    // Three steps back from the description: settings, statistics, tasks. The order in the bar
    // differs from the page numbers, so Return must open page 2 here.
    QVERIFY(within(focused(), QStringLiteral("tasksListTabButton")));
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(currentPage(), 2);
}

void TestMainWindow::undoCancel() {
    QObject* taskModel = contextObject("taskModel");
    click(item(QStringLiteral("taskInput")));
    typeText(m_window, QStringLiteral("Essay"));
    click(item(QStringLiteral("startButton")));
    // Pausing first freezes the time left. Otherwise it would go on falling between reading it and
    // undoing, and the exact comparison below could miss by a second.
    click(item(QStringLiteral("pauseButton")));
    const QString timeLeft = taskModel->property("timeLeft").toString();

    click(item(QStringLiteral("cancelButton")));
    QVERIFY(!taskModel->property("inProgress").toBool());
    QCOMPARE(currentPage(), 0);
    QQuickItem* banner = item(QStringLiteral("undoBanner"));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->property("text").toString(), QStringLiteral("Interval discarded"));

    click(item(QStringLiteral("undoLink")));
    QVERIFY(!banner->isVisible());
    // Undo brings back the interval as it was, including that it was paused, and leads to the
    // countdown page again; it does not start a new one with the same length.
    QVERIFY(taskModel->property("inProgress").toBool());
    QVERIFY(taskModel->property("paused").toBool());
    QCOMPARE(taskModel->property("timeLeft").toString(), timeLeft);
    QCOMPARE(currentPage(), 1);
    QCOMPARE(item(QStringLiteral("taskLabel"))->property("text").toString(), QStringLiteral("Essay"));

    // A new interval leaves nothing to undo: the banner goes with it.
    click(item(QStringLiteral("cancelButton")));
    QVERIFY(banner->isVisible());
    click(item(QStringLiteral("startButton")));
    QVERIFY(taskModel->property("inProgress").toBool());
    // The start must withdraw the offer. An undo at this point would have to put the old interval
    // in the place of the one now running.
    QVERIFY(!banner->isVisible());
}

void TestMainWindow::undoRemove() {
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("todoLink")));
    click(item(QStringLiteral("todoTaskInput")));
    typeText(m_window, QStringLiteral("Buy stamps"));
    QTest::keyClick(m_window, Qt::Key_Return);
    typeText(m_window, QStringLiteral("Fix the bike"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QQuickItem* list = item(QStringLiteral("todoTasksListView"));
    QTRY_COMPARE(list->property("count").toInt(), 2);
    QQuickItem* banner = item(QStringLiteral("undoBanner"));
    // In milliseconds: short enough for the banner to vanish by itself within the time QTRY_VERIFY
    // waits.
    banner->setProperty("timeout", 300);

    QTRY_COMPARE(countNamed(list, QStringLiteral("dotsMenu")), 2);
    click(findNamed(list, QStringLiteral("dotsMenu")));
    clickDropdownRow(QStringLiteral("Remove"));
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QCOMPARE(banner->property("text").toString(), QStringLiteral("To-do removed"));
    // Unanswered, the banner goes by itself and the removal stays.
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(list->property("count").toInt(), 1);

    // Now a minute, so that the banner cannot run out before the test has clicked its link.
    banner->setProperty("timeout", 60000);
    QTRY_COMPARE(countNamed(list, QStringLiteral("dotsMenu")), 1);
    click(findNamed(list, QStringLiteral("dotsMenu")));
    clickDropdownRow(QStringLiteral("Remove"));
    QTRY_COMPARE(list->property("count").toInt(), 0);
    click(item(QStringLiteral("undoLink")));
    // The item must be back in the model, not just on the screen, and the banner goes as soon as
    // it is answered.
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QVERIFY(!banner->isVisible());
}

void TestMainWindow::historyShowsReadableDurations() {
    QObject* taskModel = contextObject("taskModel");
    item(QStringLiteral("minutesTumbler"))->setProperty("value", QStringLiteral("25"));
    click(item(QStringLiteral("startButton")));
    QVERIFY(taskModel->property("inProgress").toBool());
    click(item(QStringLiteral("stopButton")));

    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("doneLink")));
    QQuickItem* history = item(QStringLiteral("tasksListView"));
    QTRY_COMPARE(history->property("count").toInt(), 1);
    QQuickItem* duration = nullptr;
    QTRY_VERIFY((duration = findNamed(history, QStringLiteral("durationText"))) != nullptr);
    // Stopped at once: a moment, shown in seconds rather than as a clock.
    const QRegularExpression seconds(QStringLiteral("^\\d+ s$"));
    const QString text = duration->property("text").toString();
    QVERIFY2(seconds.match(text).hasMatch(), qPrintable(text));
    QQuickItem* header = nullptr;
    QTRY_VERIFY((header = findNamed(history, QStringLiteral("sectionHeader"))) != nullptr);
    // The section heading carries the day's total. With a single record that total equals the
    // record's own duration, so the same text must appear in both places.
    QCOMPARE(header->property("text").toString(), QStringLiteral("Today — %1").arg(text));
}

void TestMainWindow::shortcutsSwitchTabsAndQuit() {
    QTest::keyClick(m_window, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(currentPage(), 2);
    // The keys follow the page: nothing on the hidden setup page reacts to them.
    QTest::keyClick(m_window, Qt::Key_Return);
    // Return on the setup page would start a task, so an idle timer proves that the hidden page no
    // longer receives keys.
    QVERIFY(!contextObject("taskModel")->property("inProgress").toBool());
    // Tab goes through the tab buttons into the page.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
    }
    // Four presses lead over the timer, tasks and statistics buttons to the settings button, the
    // last of the bar. The next press enters the page that is open.
    QVERIFY(item(QStringLiteral("settingsTabButton"))->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(item(QStringLiteral("doneLink"))->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(item(QStringLiteral("todoLink"))->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Space);
    QCOMPARE(item(QStringLiteral("tasksListTab"))->property("currentTab").toInt(), 1);
    // Ctrl+3 and Ctrl+4 open the third and fourth icons of the bar, whatever their place in the stack.
    QVERIFY(item(QStringLiteral("statisticsTabButton"))->mapToScene(QPointF()).y() <
            item(QStringLiteral("settingsTabButton"))->mapToScene(QPointF()).y());
    QTest::keyClick(m_window, Qt::Key_3, Qt::ControlModifier);
    // The button tells which page it opens, so the test does not rely on the key's digit: Ctrl+3
    // opens page 4, the statistics, and Ctrl+4 opens page 3, the settings.
    QCOMPARE(currentPage(), item(QStringLiteral("statisticsTabButton"))->property("index").toInt());
    QTest::keyClick(m_window, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(currentPage(), item(QStringLiteral("settingsTabButton"))->property("index").toInt());
    QTest::keyClick(m_window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(currentPage(), 0);

    QTest::keyClick(m_window, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q takes the same way out as closing the window, minimized first, so cleanup() must not
    // shut the program down again.
    m_shutDownByWindow = true;
    QCOMPARE(m_window->visibility(), QWindow::Minimized);
}

void TestMainWindow::statisticsPageLoadsOnlyWhenOpened() {
    QQuickItem* loader = item(QStringLiteral("statisticsTab"));
    QVERIFY(loader != nullptr);
    // The page's loader is there from the start but holds nothing until the page is opened.
    QVERIFY(loader->property("item").value<QObject*>() == nullptr);

    // A month of work in the archive, read when the page opens.
    QByteArray lines;
    const QDateTime now = QDateTime::currentDateTime();
    // Writes 30 records, one a day going back from today. day % 4 yields the names Project 0 to
    // Project 3, which is where the 4 entries in the check further down come from. The durations
    // grow from 30 to 59 minutes (1800000 + 29 * 60000 = 3540000 ms), so starting each two hours
    // earlier lets even the longest end before now.
    for (int day = 0; day < 30; ++day) {
        const QJsonObject record{{"description", QStringLiteral("Project %1").arg(day % 4)},
                                 {"start_time", now.addDays(-day).addSecs(-7200).toString(Qt::ISODate)},
                                 {"time_spent", 1800000 + day * 60000}};
        // One object to a line: the compact form contains no line breaks of its own, so the
        // newline alone separates the records.
        lines += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    }
    QVERIFY(TestSupport::writeFile(
        m_program->environment().path({QStringLiteral("history"), QStringLiteral("archive.jsonl")}), lines));

    showPage(QStringLiteral("statisticsTabButton"), 4);
    QTRY_VERIFY(loader->property("item").value<QObject*>() != nullptr);
    // The chart appears only after the figures have been worked out, so it may be missing at the
    // first polls; the null check has to come before the call to isVisible().
    QTRY_VERIFY(item(QStringLiteral("dailyChart")) != nullptr && item(QStringLiteral("dailyChart"))->isVisible());
    QVERIFY(item(QStringLiteral("weeklyChart"))->isVisible());
    QVERIFY(!item(QStringLiteral("statisticsEmptyState"))->isVisible());
    QCOMPARE(item(QStringLiteral("topDescriptions"))->property("count").toInt(), 4);

    // Leaving the page lets the charts go again.
    showPage(QStringLiteral("settingsTabButton"), 3);
    QTRY_VERIFY(loader->property("item").value<QObject*>() == nullptr);
}

void TestMainWindow::pagesAreBuiltWhenFirstShown_data() {
    QTest::addColumn<QString>("tabButton");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::newRow("history and to-do") << "tasksListTabButton" << 2 << "tasksListTab";
    QTest::newRow("settings") << "settingsTabButton" << 3 << "settingsTab";
}

void TestMainWindow::pagesAreBuiltWhenFirstShown() {
    QFETCH(QString, tabButton);
    QFETCH(int, index);
    QFETCH(QString, page);
    QQuickItem* root = m_window->contentItem();
    // The statistics page is left out of this list because it has a loader of its own that also
    // empties again, covered by statisticsPageLoadsOnlyWhenOpened().
    const QStringList later{"timerTab", "tasksListTab", "settingsTab"};
    // At start only the setup page exists.
    QVERIFY(findNamed(root, QStringLiteral("setupTab")) != nullptr);
    for (const QString& name : later) {
        QVERIFY2(findNamed(root, name) == nullptr, qPrintable(name));
    }

    showPage(tabButton, index);
    // The pointer is kept to compare it later: finding the same object after leaving the page
    // proves that the page was hidden and not built a second time.
    QQuickItem* built = findNamed(root, page);
    QVERIFY(built != nullptr);
    QVERIFY(built->isVisible());
    // Back on the setup page the page stays, hidden, and the keys are with the setup page again.
    QTest::keyClick(m_window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(currentPage(), 0);
    QCOMPARE(findNamed(root, page), built);
    QVERIFY(!built->isVisible());
    QVERIFY(focusIsOn(QStringLiteral("setupTab")));
    for (const QString& name : later) {
        // Both sides are true or false together: the opened page exists, and the two others still
        // do not.
        QCOMPARE(findNamed(root, name) != nullptr, name == page);
    }

    // The timer page comes with the first countdown, and shows it.
    click(item(QStringLiteral("startButton")));
    QTRY_COMPARE(currentPage(), 1);
    QQuickItem* dial = findNamed(root, QStringLiteral("radialBar"));
    QVERIFY(dial != nullptr);
    QObject* taskModel = contextObject("taskModel");
    QVERIFY(!taskModel->property("timeLeft").toString().isEmpty());
    // Both texts are read again at each poll, so a second that passes between the two readings
    // only costs another round.
    QTRY_COMPARE(dial->property("suffixText").toString(), taskModel->property("timeLeft").toString());
}

void TestMainWindow::editAndRemoveAHistoryRecord() {
    // One finished record, made through the view the page uses.
    auto* view = qobject_cast<Models::FilteredTasksListModel*>(
        m_engine->rootContext()->contextProperty("tasksList").value<QObject*>());
    QVERIFY(view != nullptr);
    // The view shows one category at a time and its row numbers refer to that category. It is
    // switched to the to-do items first, so that row 0 in markDone() is the item just added.
    view->setCategory(Common::RecordCategory::Todo);
    view->addTodoTask(QStringLiteral("Buy stamps"));
    QVERIFY(view->markDone(0));

    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("doneLink")));
    QQuickItem* history = item(QStringLiteral("tasksListView"));
    QTRY_COMPARE(history->property("count").toInt(), 1);

    // Edit in place: the text is selected, typing replaces it, Return keeps it.
    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(history, QStringLiteral("doneDotsMenu"))) != nullptr);
    click(dots);
    clickDropdownRow(QStringLiteral("Edit description"));
    QQuickItem* input = findNamed(history, QStringLiteral("editDescriptionInput"));
    QVERIFY(input != nullptr);
    QTRY_VERIFY(input->hasActiveFocus());
    typeText(m_window, QStringLiteral("Buy more stamps"));
    QTest::keyClick(m_window, Qt::Key_Return);
    // Row 0 now belongs to the finished records, because the click on the link changed the view's
    // category. The model is read and not the row on the screen, so the edit must really have been
    // stored.
    QTRY_COMPARE(view->data(view->index(0, 0), Models::TasksListModel::DescriptionRole).toString(),
                 QStringLiteral("Buy more stamps"));

    // Removal happens at once and offers an undo instead of asking first; unanswered, the banner
    // goes by itself and the removal stays.
    QQuickItem* banner = item(QStringLiteral("undoBanner"));
    banner->setProperty("timeout", 300);
    click(findNamed(history, QStringLiteral("doneDotsMenu")));
    clickDropdownRow(QStringLiteral("Remove"));
    QTRY_COMPARE(history->property("count").toInt(), 0);
    // No question may have been asked before the removal, so the number of open dialogs stays at
    // 0.
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->property("text").toString(), QStringLiteral("Record removed"));
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(history->property("count").toInt(), 0);

    // Undo in time brings the record back.
    banner->setProperty("timeout", 60000);
    // The second record is prepared through the model while the window shows the history. This
    // changes the category the page displays, which is why the link to the finished records is
    // clicked again below.
    view->setCategory(Common::RecordCategory::Todo);
    view->addTodoTask(QStringLiteral("Post letters"));
    QVERIFY(view->markDone(0));
    click(item(QStringLiteral("doneLink")));
    QTRY_COMPARE(history->property("count").toInt(), 1);
    // The row of the first record may still be fading out; the click must wait until only the new
    // row's button is left.
    QTRY_COMPARE(countNamed(history, QStringLiteral("doneDotsMenu")), 1);
    click(findNamed(history, QStringLiteral("doneDotsMenu")));
    clickDropdownRow(QStringLiteral("Remove"));
    QTRY_COMPARE(history->property("count").toInt(), 0);
    QVERIFY(banner->isVisible());
    click(item(QStringLiteral("undoLink")));
    QTRY_COMPARE(history->property("count").toInt(), 1);
    QVERIFY(!banner->isVisible());
    QCOMPARE(view->data(view->index(0, 0), Models::TasksListModel::DescriptionRole).toString(),
             QStringLiteral("Post letters"));
}

void TestMainWindow::addAndEditAnIntervalInTheDialog() {
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("doneLink")));
    QQuickItem* history = item(QStringLiteral("tasksListView"));
    QCOMPARE(history->property("count").toInt(), 0);

    // A forgotten interval: it ended now and lasted 25 minutes unless told otherwise.
    click(item(QStringLiteral("addIntervalLink")));
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 1);
    QQuickItem* description = item(QStringLiteral("intervalDescription"));
    QTRY_VERIFY(focusIsOn(QStringLiteral("intervalDescription")));
    // Without a description the dialog says why and stays.
    click(item(QStringLiteral("intervalSaveButton")));
    QVERIFY(item(QStringLiteral("intervalProblem"))->isVisible());
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 1);
    // The click on Save has moved the focus to the button. The control offers a function that
    // passes the focus to its inner text input; it is written in QML and can therefore only be
    // called by name.
    QVERIFY(QMetaObject::invokeMethod(description, "forceInputFocus"));
    typeText(m_window, QStringLiteral("Phone call"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    QTRY_COMPARE(history->property("count").toInt(), 1);
    auto* view = qobject_cast<Models::FilteredTasksListModel*>(contextObject("tasksList"));
    QCOMPARE(view->data(view->index(0, 0), Models::TasksListModel::DescriptionRole).toString(),
             QStringLiteral("Phone call"));
    // The default length in the unit the records use: 25 * 60000 = 1500000 ms.
    QCOMPARE(view->data(view->index(0, 0), Models::TasksListModel::TimeSpentRole).toInt(), 25 * 60000);

    // Its duration corrected through the row's menu.
    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(history, QStringLiteral("doneDotsMenu"))) != nullptr);
    click(dots);
    clickDropdownRow(QStringLiteral("Edit start and duration"));
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 1);
    QQuickItem* duration = item(QStringLiteral("intervalDuration"));
    // The field reads as hours and minutes, so 25 minutes are "0:25", and "1:05" below means 65
    // minutes, stored as 3900000 ms.
    QCOMPARE(duration->property("text").toString(), QStringLiteral("0:25"));
    duration->setProperty("text", QStringLiteral("1:05"));
    click(item(QStringLiteral("intervalSaveButton")));
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    // The corrected duration replaces the old one in the same record. The description is compared
    // afterwards because saving in the dialog writes it too and must not change it.
    QTRY_COMPARE(view->data(view->index(0, 0), Models::TasksListModel::TimeSpentRole).toInt(), 65 * 60000);
    QCOMPARE(view->data(view->index(0, 0), Models::TasksListModel::DescriptionRole).toString(),
             QStringLiteral("Phone call"));
}

void TestMainWindow::searchReachesTheArchive() {
    // A record of last year, only in the archive.
    const QJsonObject old{{"description", QStringLiteral("Annual report")},
                          {"start_time", QDateTime::currentDateTime().addYears(-1).toString(Qt::ISODate)},
                          {"time_spent", 3600000}};
    // The file is named after the previous year, and a date moved back by one year lies in that
    // same year, so record and file belong together.
    const QString year = QString::number(QDate::currentDate().year() - 1);
    QVERIFY(TestSupport::writeFile(m_program->environment().path({QStringLiteral("history"), year + ".jsonl"}),
                                   QJsonDocument(old).toJson(QJsonDocument::Compact) + '\n'));
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("doneLink")));
    click(item(QStringLiteral("searchField")));
    // Typed in lower case on purpose, while the record says "Annual": the search must not depend
    // on case.
    typeText(m_window, QStringLiteral("annual"));
    QQuickItem* found = item(QStringLiteral("searchListView"));
    QTRY_VERIFY(found->isVisible());
    // The results take the place of the ordinary history; both lists visible at once would be an
    // error.
    QVERIFY(!item(QStringLiteral("tasksListView"))->isVisible());
    QTRY_COMPARE(found->property("count").toInt(), 1);
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = findNamed(found, QStringLiteral("foundRow"))) != nullptr);
    QCOMPARE(row->property("description").toString(), QStringLiteral("Annual report"));
    // Older than a week: the row shows the date.
    QCOMPARE(row->property("start").toString(),
             QLocale().toString(QDate::currentDate().addYears(-1), QLocale::ShortFormat));

    // An emptied search shows the sections again.
    QQuickItem* field = item(QStringLiteral("searchField"));
    // Clearing the text has to be enough to end the search, whichever way the field was emptied.
    field->setProperty("text", QString());
    QTRY_VERIFY(item(QStringLiteral("tasksListView"))->isVisible());
    QVERIFY(!found->isVisible());
}

void TestMainWindow::statisticsPageWithoutHistoryShowsAnEmptyState() {
    showPage(QStringLiteral("statisticsTabButton"), 4);
    QTRY_VERIFY(item(QStringLiteral("statisticsEmptyState")) != nullptr);
    QTRY_VERIFY(item(QStringLiteral("statisticsEmptyState"))->isVisible());
    // With no records there is nothing to choose or export, so the scrolling area with its
    // controls must stay hidden while the notice is shown.
    QVERIFY(!item(QStringLiteral("statisticsFlickable"))->isVisible());
}

// One finished record, one open to-do item and a month in the archive: every page shows its controls.
void TestMainWindow::addHistoryAndTodo() {
    const QJsonObject record{{"description", QStringLiteral("Essay")},
                             {"start_time", QDateTime::currentDateTime().addSecs(-7200).toString(Qt::ISODate)},
                             {"time_spent", 1800000}};
    // Must be written before the statistics page is opened, since that page reads the archive at
    // that moment. The record begins two hours ago and lasts 30 minutes, so it is over.
    QVERIFY(TestSupport::writeFile(
        m_program->environment().path({QStringLiteral("history"), QStringLiteral("archive.jsonl")}),
        QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n'));

    auto* view = qobject_cast<Models::FilteredTasksListModel*>(
        m_engine->rootContext()->contextProperty("tasksList").value<QObject*>());
    QVERIFY(view != nullptr);
    view->setCategory(Common::RecordCategory::Todo);
    view->addTodoTask(QStringLiteral("Buy stamps"));
    view->addTodoTask(QStringLiteral("Fix the bike"));
    // Two items were added and one is marked done, which leaves one in each half of the page. The
    // view remains set to the to-do items, so callers open the half they need by its link.
    QVERIFY(view->markDone(0));
}

// Climbs from the focused item through its parents. The name may therefore be that of the control,
// of a container or of a whole page: "setupTab" matches while one of the fields on that page has
// the focus. Without a focused item the answer is false.
bool TestMainWindow::focusIsOn(const QString& name) {
    for (QQuickItem* i = m_window->activeFocusItem(); i != nullptr; i = i->parentItem()) {
        if (i->objectName() == name) {
            return true;
        }
    }
    return false;
}

void TestMainWindow::everyPageIsReachableByTab_data() {
    QTest::addColumn<QString>("tabButton");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("subPage");
    // The controls in the order Tab must visit them, from the first after the tab buttons to the
    // last on the page. A control added to a page has to be entered here in its place, or the walk
    // fails at the next name.
    QTest::addColumn<QStringList>("order");

    QTest::newRow("history") << "tasksListTabButton" << 2 << "doneLink"
                             << QStringList{"doneLink",  "todoLink", "dateFilterComboBox", "searchField",
                                            "fromField", "toField",  "addIntervalLink",    "doneDotsMenu"};
    QTest::newRow("to-do") << "tasksListTabButton" << 2 << "todoLink"
                           << QStringList{"doneLink", "todoLink", "todoTaskInput", "dotsMenu"};
    // An empty sub-page means that there is no inner link to click before the walk.
    QTest::newRow("settings") << "settingsTabButton" << 3 << QString()
                              << QStringList{"reminderComboBox",
                                             "themeComboBox",
                                             "startAtLoginCheckbox",
                                             "keepRunningInTrayCheckbox",
                                             "pauseWhileAwayCheckbox",
                                             "idleComboBox",
                                             "showTaskBarProgressCheckbox",
                                             "showProgressNotificationsCheckbox",
                                             "showTrayIconCheckbox",
                                             "playSoundCheckbox",
                                             "checkForUpdatesCheckbox",
                                             "offerBreaksCheckbox",
                                             "shortBreakComboBox",
                                             "longBreakComboBox",
                                             "longBreakAfterComboBox",
                                             "autoStartBreaksCheckbox",
                                             "autoStartNextTaskCheckbox",
                                             "dailyGoalComboBox"};
    QTest::newRow("statistics") << "statisticsTabButton" << 4 << QString()
                                << QStringList{"rangeComboBox", "export_csv", "export_json", "export_ics",
                                               "spreadsheetCheckbox"};
}

void TestMainWindow::everyPageIsReachableByTab() {
    QFETCH(QString, tabButton);
    QFETCH(int, page);
    QFETCH(QString, subPage);
    QFETCH(QStringList, order);
    addHistoryAndTodo();
    showPage(tabButton, page);
    if (!subPage.isEmpty()) {
        click(item(subPage));
    }
    // A page built just now may still hold rows of the list's previous filter, gone with the next
    // turn of the event loop.
    if (QQuickItem* history = findNamed(m_window->contentItem(), QStringLiteral("tasksListView"))) {
        // Compares the rows on the screen with the model's count. A leftover row would bring its
        // own menu button into the tab order and shift the stops after it.
        QTRY_COMPARE(countNamed(history, QStringLiteral("historyRow")), history->property("count").toInt());
    }
    if (page == 4) {
        // The figures arrive from a worker; the controls show once they have.
        QTRY_VERIFY(item(QStringLiteral("rangeComboBox")) != nullptr &&
                    item(QStringLiteral("rangeComboBox"))->isVisible());
    }

    // From the last tab button through the page and on to the first one; Backtab walks it back.
    QStringList forward = order;
    forward << QStringLiteral("timerTabButton");
    // The last button of the bar is the natural way into the page. The reason given is that of the
    // Tab key, so the control behaves as if it had been reached by keyboard.
    item(QStringLiteral("settingsTabButton"))->forceActiveFocus(Qt::TabFocusReason);
    for (const QString& name : forward) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QVERIFY2(focusIsOn(name), qPrintable(QStringLiteral("Tab to ") + name));
        // The focused control shows it; the text field draws its own border.
        QQuickItem* focused = m_window->activeFocusItem();
        // Other controls must contain a visible item named "focusRing"; searching below the
        // focused item makes sure that the ring belongs to it and not to a neighbour.
        if (!focused->inherits("QQuickTextInput")) {
            QQuickItem* ring = findNamed(focused, QStringLiteral("focusRing"));
            QVERIFY2(ring != nullptr && ring->isVisible(), qPrintable(QStringLiteral("focus ring on ") + name));
        }
        // The settings and statistics pages scroll the focused control into view.
        for (QQuickItem* up = focused->parentItem(); up != nullptr; up = up->parentItem()) {
            if (up->objectName() == QLatin1String("settingsFlickable") ||
                up->objectName() == QLatin1String("statisticsFlickable")) {
                // Both rectangles are brought to scene coordinates, since the scrolling area and
                // the control have different parents. The control has to lie completely inside the
                // area; being partly cut off at the edge counts as a failure.
                const QRectF view = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
                const QRectF box = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
                QVERIFY2(view.contains(box), qPrintable(QStringLiteral("scrolled to ") + name));
            }
        }
    }
    // The forward walk ended on the first tab button, so the way back begins with the last control
    // of the page and ends on the settings button, where the forward walk began.
    QStringList backward = order;
    std::reverse(backward.begin(), backward.end());
    backward << QStringLiteral("settingsTabButton");
    for (const QString& name : backward) {
        QTest::keyClick(m_window, Qt::Key_Backtab);
        QVERIFY2(focusIsOn(name), qPrintable(QStringLiteral("Backtab to ") + name));
    }
}

void TestMainWindow::keysOperateCheckboxMenuAndFilter() {
    auto* settings = m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>();
    QVERIFY(settings != nullptr);
    addHistoryAndTodo();

    // A check box toggles with Space and with Return.
    showPage(QStringLiteral("settingsTabButton"), 3);
    item(QStringLiteral("playSoundCheckbox"))->forceActiveFocus(Qt::TabFocusReason);
    // The starting value is read and not assumed: Space must turn it over and Return must turn it
    // back.
    const bool sound = settings->property("playSound").toBool();
    QTest::keyClick(m_window, Qt::Key_Space);
    QCOMPARE(settings->property("playSound").toBool(), !sound);
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(settings->property("playSound").toBool(), sound);

    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("doneLink")));
    QQuickItem* history = item(QStringLiteral("tasksListView"));
    QTRY_VERIFY(history->property("count").toInt() > 0);
    // addHistoryAndTodo() has already put records into the history, so the later check expects one
    // more than this number.
    const int done = history->property("count").toInt();

    // A to-do item's menu: Escape closes it and leaves the focus on its button; an entry is chosen by keys.
    click(item(QStringLiteral("todoLink")));
    QQuickItem* todos = item(QStringLiteral("todoTasksListView"));
    QTRY_COMPARE(todos->property("count").toInt(), 1);
    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(todos, QStringLiteral("dotsMenu"))) != nullptr);
    dots->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) != nullptr);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) == nullptr);
    // The focus must return to the button that opened the menu; the Space key sent next relies on
    // it to open the same menu again.
    QVERIFY(dots->hasActiveFocus());

    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) != nullptr);
    // The menu opens with no entry chosen: the first Down selects the first entry, and the third
    // reaches "Mark done".
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(m_window, Qt::Key_Down); // Start, Remove, Mark done
    }
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(todos->property("count").toInt(), 0);
    click(item(QStringLiteral("doneLink")));
    QTRY_COMPARE(history->property("count").toInt(), done + 1);

    // The history's period: Space opens the list, Down and Return choose the next one.
    item(QStringLiteral("doneLink"))->forceActiveFocus(Qt::TabFocusReason);
    // From the link to the finished records, one Tab goes to the to-do link and the second to the
    // filter box.
    QTest::keyClick(m_window, Qt::Key_Tab);
    QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(focusIsOn(QStringLiteral("dateFilterComboBox")));
    const int period = settings->property("selectedTaskCategory").toInt();
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) != nullptr);
    // Here the list starts at the current choice, unlike the item's menu, so a single Down moves
    // to the period after it and the stored index grows by 1.
    QTest::keyClick(m_window, Qt::Key_Down);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) == nullptr);
    QCOMPARE(settings->property("selectedTaskCategory").toInt(), period + 1);
    QVERIFY(focusIsOn(QStringLiteral("dateFilterComboBox")));
}

void TestMainWindow::timerShowsTheDescriptionOfWhatRuns_data() {
    // What becomes of the first task before the second starts, as a slot of the timer; empty: nothing.
    QTest::addColumn<QByteArray>("between");
    // The second through the control that D-Bus, the command line and the tray call.
    QTest::addColumn<bool>("throughControl");
    QTest::newRow("second started while the first runs") << QByteArray() << false;
    QTest::newRow("second started after the first was stopped") << QByteArrayLiteral("stop") << false;
    QTest::newRow("second started after the first was paused") << QByteArrayLiteral("pause") << false;
    QTest::newRow("second started after the first was cancelled") << QByteArrayLiteral("cancel") << false;
    QTest::newRow("second started by a script after a stop") << QByteArrayLiteral("stop") << true;
    QTest::newRow("second started by a script after a cancel") << QByteArrayLiteral("cancel") << true;
}

// Tasks started from outside the window (the command line, D-Bus, the tray) go through the same call.
void TestMainWindow::timerShowsTheDescriptionOfWhatRuns() {
    QFETCH(QByteArray, between);
    auto* timer = qobject_cast<Models::TaskModel*>(contextObject("taskModel"));
    QVERIFY(timer != nullptr);

    // The timer's own start() counts in milliseconds, so this is one minute. The window did not
    // cause the start and still has to turn to the countdown page by itself.
    QVERIFY(timer->start(60000, QStringLiteral("A")));
    QTRY_COMPARE(currentPage(), 1);
    // The timer page is built when it is first shown.
    QQuickItem* label = item(QStringLiteral("taskLabel"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->property("text").toString(), QStringLiteral("A"));
    if (!between.isEmpty()) {
        // The slot is called by the name from the data row. A name that the timer does not offer
        // makes invokeMethod() return false, and the test stops there.
        QVERIFY(QMetaObject::invokeMethod(timer, between.constData()));
    }

    QFETCH(bool, throughControl);
    if (throughControl) {
        // The control takes seconds, while the timer called directly below takes milliseconds: 120
        // and 120000 are the same two minutes.
        const Control::TimerControl::Result started = m_program->timerControl().start(120, QStringLiteral("B"));
        QVERIFY2(started.ok(), qPrintable(started.message));
    } else {
        QVERIFY(timer->start(120000, QStringLiteral("B")));
    }
    // After a cancel the window may have gone back to the setup page, so the second start must
    // bring the countdown up again. The label was found once at the beginning and has to follow
    // the new description.
    QTRY_COMPARE(currentPage(), 1);
    QCOMPARE(label->property("text").toString(), QStringLiteral("B"));
}

// Stopping a task offers the break beside Reset; the break runs on the same dial in its own colour,
// "+5 min" grows it, and stopping it leaves no offer and no record.
void TestMainWindow::breakOfferedRunsInItsColourAndGrows() {
    QObject* taskModel = m_engine->rootContext()->contextProperty(QStringLiteral("taskModel")).value<QObject*>();
    item(QStringLiteral("minutesTumbler"))->setProperty("value", QStringLiteral("05"));
    click(item(QStringLiteral("startButton")));
    // An offer belongs to an interval that has ended, so none may be visible while the task still
    // runs.
    QVERIFY(!item(QStringLiteral("startOfferButton"))->isVisible());
    const QColor taskColour = item(QStringLiteral("radialBar"))->property("progressColor").value<QColor>();
    click(item(QStringLiteral("stopButton")));

    QTRY_VERIFY(item(QStringLiteral("offerCaption"))->isVisible());
    QCOMPARE(item(QStringLiteral("offerCaption"))->property("text").toString(),
             QStringLiteral("Time for a 5-minute break"));
    QVERIFY(item(QStringLiteral("skipOfferButton"))->isVisible());
    QVERIFY(item(QStringLiteral("resetButton"))->isVisible());

    click(item(QStringLiteral("startOfferButton")));
    QVERIFY(taskModel->property("inProgress").toBool());
    QCOMPARE(taskModel->property("phase").toString(), QStringLiteral("short-break"));
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);
    QVERIFY(!item(QStringLiteral("offerCaption"))->isVisible());
    QQuickItem* caption = item(QStringLiteral("pausedCaption"));
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->property("text").toString(), QStringLiteral("Break"));
    const QColor breakColour = item(QStringLiteral("radialBar"))->property("progressColor").value<QColor>();
    // Two values are accepted, since the colour of a break depends on the style in use; which of
    // them applies does not matter, as long as it differs from the task's colour.
    QVERIFY(breakColour == QColor("#2e8b57") || breakColour == QColor("#6fd19a"));
    QVERIFY(breakColour != taskColour);
    QCOMPARE(item(QStringLiteral("radialBar"))->property("suffixText").toString(), QStringLiteral("05:00"));

    click(item(QStringLiteral("extendFiveButton")));
    QCOMPARE(taskModel->property("phase").toString(), QStringLiteral("short-break"));
    // Five minutes added to a break that has only just begun give 10:00. Up to ten seconds may
    // have gone by before the text is read, so 09:50 to 09:59 are accepted too.
    QVERIFY(QRegularExpression(QStringLiteral("^(10:00|09:5\\d)$"))
                .match(item(QStringLiteral("radialBar"))->property("suffixText").toString())
                .hasMatch());

    click(item(QStringLiteral("stopButton")));
    QVERIFY(!taskModel->property("inProgress").toBool());
    QCOMPARE(taskModel->property("phase").toString(), QStringLiteral("focus"));
    // Stopping a task offers a break, but stopping a break offers nothing: only Reset is left.
    QVERIFY(!item(QStringLiteral("offerCaption"))->isVisible());
    QVERIFY(item(QStringLiteral("resetButton"))->isVisible());
    // The stopped task counts once towards the long break and the break adds nothing to it.
    QCOMPARE(m_app->getBreakCycle().getTasksSinceLongBreak(), 1);
}

void TestMainWindow::breakOverOffersTheNextTask_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("started");
    QTest::newRow("start next task") << "startOfferButton" << true;
    QTest::newRow("skip") << "skipOfferButton" << false;
}

// Once the break is over the page offers the task again: one button starts it, the other leaves the
// timer idle.
void TestMainWindow::breakOverOffersTheNextTask() {
    QFETCH(QString, button);
    QFETCH(bool, started);
    click(item(QStringLiteral("taskInput")));
    typeText(m_window, QStringLiteral("Review"));
    item(QStringLiteral("minutesTumbler"))->setProperty("value", QStringLiteral("05"));
    click(item(QStringLiteral("startButton")));
    click(item(QStringLiteral("stopButton")));
    QTRY_VERIFY(item(QStringLiteral("startOfferButton"))->isVisible());
    click(item(QStringLiteral("startOfferButton")));
    // Makes sure that a break is running before the clock is moved; otherwise the tick below would
    // run out something else.
    QCOMPARE(m_program->timerControl().phase(), QStringLiteral("short-break"));

    // Exactly the length of the break, 300000 ms. The clock moves at once, so the test does not
    // wait for real minutes; this is why init() gives this test a clock of its own.
    m_clock->tick(5 * 60000);
    QTRY_COMPARE(item(QStringLiteral("offerCaption"))->property("text").toString(), QStringLiteral("Break is over"));
    QVERIFY(item(QStringLiteral("offerCaption"))->isVisible());
    click(item(button));
    QTRY_VERIFY(!item(QStringLiteral("offerCaption"))->isVisible());
    // Either button takes the offer away and returns the timer to the focus phase; only the first
    // one starts the timer, with the description of the task before the break.
    QCOMPARE(m_program->timerControl().state(), started ? QStringLiteral("running") : QStringLiteral("idle"));
    QCOMPARE(m_program->timerControl().phase(), QStringLiteral("focus"));
    if (started) {
        QCOMPARE(m_program->timerControl().description(), QStringLiteral("Review"));
        QCOMPARE(currentPage(), 1);
    } else {
        QVERIFY(item(QStringLiteral("resetButton"))->isVisible());
    }
}

void TestMainWindow::awayPromptAnswers_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("remainingMinutes");
    // 30 minutes, 1 of them worked, then 14 away: keep counts them as focus, discard goes on from
    // where the idle time began.
    QTest::newRow("keep") << "keepAwayLink" << 15;
    // Discard: only the minute worked before the idle time is taken off, so 30 - 1 = 29 minutes
    // are left.
    QTest::newRow("discard") << "discardAwayLink" << 29;
}

void TestMainWindow::awayPromptAnswers() {
    QFETCH(QString, link);
    QFETCH(int, remainingMinutes);
    Models::TaskModel& taskModel = m_app->getTaskModel();
    QVERIFY(taskModel.start(30 * 60000, QStringLiteral("Drafting")));
    m_clock->tick(60000);
    // Takes the time at which the idle stretch began, on the steady clock. Passing the present
    // moment right after the one-minute tick fixes the minute of work and starts the 14 minutes
    // away from here.
    m_program->presence().setIdle(m_clock->steadyMillis());
    QCOMPARE(taskModel.getPauseReason(), QStringLiteral("idle"));
    m_clock->tick(14 * 60000);
    QQuickItem* prompt = item(QStringLiteral("awayPrompt"));
    // The question waits for the user's return: nothing is asked while nobody is there to answer.
    QVERIFY(!prompt->isVisible());

    m_program->presence().setBack();
    QTRY_VERIFY(prompt->isVisible());
    QCOMPARE(item(QStringLiteral("awayQuestionText"))->property("text").toString(),
             QStringLiteral("You were away 14 min: keep that time / discard it"));
    // Coming back does not resume the timer by itself; it stays paused until one of the two links
    // is chosen.
    QVERIFY(taskModel.getPaused());

    click(item(link));
    QTRY_VERIFY(!prompt->isVisible());
    QVERIFY(!taskModel.getPaused());
    // Can be compared to the millisecond, because the hand-moved clock stands still between the
    // ticks.
    QCOMPARE(taskModel.getRemainingMillis(), remainingMinutes * 60000);

    // The record counts what the answer said.
    m_clock->tick(60000);
    taskModel.stop();
    QAbstractItemModel* list = qobject_cast<QAbstractItemModel*>(contextObject("tasksList"));
    QVERIFY(list != nullptr);
    // The time before and after the absence must end up in a single record and not in two.
    QCOMPARE(list->rowCount(), 1);
    // Time used up before the answer plus the last minute: keep gives 30 - 15 + 1 = 16 minutes and
    // discard 30 - 29 + 1 = 2 minutes.
    QCOMPARE(list->index(0, 0).data(Models::TasksListModel::TimeSpentRole).toInt(),
             (30 - remainingMinutes + 1) * 60000);
}

// Provides main() with the application object and runs the slots above. The moc output is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
