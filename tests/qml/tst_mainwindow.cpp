// Loads the real main window with the real models, published by the application object on a
// throw-away data root, and walks through the pages the way a user does. Any QML warning fails.
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/settingsmodel.h"
#include "Services/devnullnotificationservice.h"
#include "kestrovaapp.h"
#include "qmlwarningcollector.h"
#include "temporarydataroot.h"

using TestSupport::QmlWarningCollector;

namespace {

QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
    if (root == nullptr) {
        return nullptr;
    }
    if (matches(root)) {
        return root;
    }
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, matches)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    return findItem(root, [&name](QQuickItem* item) { return item->objectName() == name; });
}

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
    return findItem(root, [&caption](QQuickItem* item) {
        return item->objectName() == QLatin1String("dropDownItem") && item->property("itemText").toString() == caption;
    });
}

// QTest types text into widgets only; a QML window gets it key by key.
void typeText(QWindow* window, const QString& text) {
    for (const QChar character : text) {
        QTest::keyClick(window, character.toLatin1());
    }
}

} // namespace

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

private:
    void loadWindow();
    void click(QQuickItem* item);
    void clickDropdownRow(const QString& caption);
    QQuickItem* item(const QString& name);
    void showPage(const QString& tabButton, int expectedIndex);

    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::unique_ptr<Common::SystemEnvironment> m_environment;
    std::unique_ptr<Services::DevNullNotificationService> m_notifications;
    std::unique_ptr<KestrovaApp> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QmlWarningCollector> m_warnings;
    QQuickWindow* m_window = nullptr;
    bool m_shutDownByWindow = false;
};

void TestMainWindow::init() {
    m_dataRoot = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_dataRoot->isValid());
    m_environment = std::make_unique<Common::SystemEnvironment>(
        QStringList{QStringLiteral("kestrova"), QStringLiteral("--in-memory")});
    m_environment->ensureSystemDirectoryExists();
    m_notifications = std::make_unique<Services::DevNullNotificationService>();
    m_app = std::make_unique<KestrovaApp>(*m_environment, *m_notifications);
    m_app->initialize();
    // After initialize(), which may install the program's log handler: the collector passes on to it.
    m_warnings = std::make_unique<QmlWarningCollector>();
    loadWindow();
}

void TestMainWindow::cleanup() {
    m_window = nullptr;
    m_engine.reset();
    if (m_app && !m_shutDownByWindow) {
        m_app->shutdown();
    }
    m_shutDownByWindow = false;
    m_app.reset();
    m_notifications.reset();
    m_environment.reset();
    m_dataRoot.reset();
    const QStringList warnings = m_warnings ? m_warnings->warnings() : QStringList();
    m_warnings.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestMainWindow::loadWindow() {
    m_window = nullptr;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            m_warnings->add(error.toString());
        }
    });
    m_app->setupUI(m_engine->rootContext());
    m_engine->load(QUrl(QStringLiteral("qrc:/main.qml")));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
    QVERIFY(m_window != nullptr);
    m_app->setupWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

QQuickItem* TestMainWindow::item(const QString& name) {
    QQuickItem* found = findNamed(m_window->contentItem(), name);
    if (found == nullptr) {
        qWarning() << "No item named" << name;
    }
    return found;
}

void TestMainWindow::click(QQuickItem* target) {
    QVERIFY(target != nullptr);
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void TestMainWindow::clickDropdownRow(const QString& caption) {
    QQuickItem* list = nullptr;
    QTRY_VERIFY((list = findNamed(m_window->contentItem(), QStringLiteral("dropDown"))) != nullptr);
    // The list opens with an animation; its rows are laid out once it has its full height.
    QTRY_COMPARE(list->height(), list->parentItem()->property("dropDownHeight").toReal());
    click(findDropdownRow(list, caption));
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("dropDown")) == nullptr);
}

void TestMainWindow::showPage(const QString& tabButton, int expectedIndex) {
    click(item(tabButton));
    QTRY_COMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), expectedIndex);
}

void TestMainWindow::loadsWithoutWarnings() {
    QCOMPARE(m_window->width(), 400);
    QCOMPARE(m_window->height(), 420);
    // Nothing stored yet: the window is centred on the screen.
    const QRect screen = m_window->screen()->geometry();
    QCOMPARE(m_window->x(), (screen.width() - 400) / 2);
    QCOMPARE(m_window->y(), (screen.height() - 420) / 2);
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    // The description can be typed at once.
    QVERIFY(item(QStringLiteral("taskInput"))->hasActiveFocus());
    // Every page once, so that each builds its contents with the real models.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("todoLink")));
    showPage(QStringLiteral("settingsTabButton"), 3);
    showPage(QStringLiteral("timerTabButton"), 0);
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    for (const char* font : {"robotoRegular", "robotoMedium", "robotoBold"}) {
        QObject* loader = m_window->findChild<QObject*>(QString::fromLatin1(font));
        QVERIFY2(loader != nullptr, font);
        QVERIFY2(loader->property("name").toString().startsWith(QLatin1String("Roboto")), font);
    }
}

void TestMainWindow::startAndCancelATask() {
    QObject* taskModel = m_engine->rootContext()->contextProperty(QStringLiteral("taskModel")).value<QObject*>();
    QVERIFY(taskModel != nullptr);

    click(item(QStringLiteral("taskInput")));
    typeText(m_window, QStringLiteral("Read the paper"));
    QQuickItem* hours = item(QStringLiteral("hoursThumbler"));
    QQuickItem* minutes = item(QStringLiteral("minutesThumbler"));
    hours->setProperty("value", QStringLiteral("00"));
    minutes->setProperty("value", QStringLiteral("01"));

    click(item(QStringLiteral("startButton")));
    QVERIFY(taskModel->property("inProgress").toBool());
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);
    QCOMPARE(item(QStringLiteral("radialBar"))->property("suffixText").toString(), QStringLiteral("01:00"));
    QCOMPARE(item(QStringLiteral("taskLabel"))->property("text").toString(), QStringLiteral("Read the paper"));
    QVERIFY(item(QStringLiteral("stopButton"))->isVisible());
    QVERIFY(item(QStringLiteral("cancelButton"))->isVisible());
    QVERIFY(!item(QStringLiteral("resetButton"))->isVisible());
    // While the task runs, the timer tab leads back to the countdown.
    showPage(QStringLiteral("tasksListTabButton"), 2);
    showPage(QStringLiteral("timerTabButton"), 1);

    click(item(QStringLiteral("cancelButton")));
    QVERIFY(!taskModel->property("inProgress").toBool());
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    QCOMPARE(item(QStringLiteral("taskInput"))->property("text").toString(), QStringLiteral("Read the paper"));
}

void TestMainWindow::stopLeavesOnlyResetWhichReturnsToSetup() {
    item(QStringLiteral("minutesThumbler"))->setProperty("value", QStringLiteral("05"));
    click(item(QStringLiteral("startButton")));
    QCOMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 1);

    click(item(QStringLiteral("stopButton")));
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
    QCOMPARE(item(QStringLiteral("todoTaskInput"))->property("text").toString(), QString());

    QQuickItem* list = item(QStringLiteral("todoTasksListView"));
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QQuickItem* dots = nullptr;
    QTRY_VERIFY((dots = findNamed(list, QStringLiteral("dotsMenu"))) != nullptr);
    click(dots);
    clickDropdownRow(QStringLiteral("Start"));

    QTRY_COMPARE(item(QStringLiteral("mainTabView"))->property("currentIndex").toInt(), 0);
    QCOMPARE(item(QStringLiteral("taskInput"))->property("text").toString(), QStringLiteral("Call the plumber"));
}

void TestMainWindow::removeAndMarkDoneFromTheMenu() {
    showPage(QStringLiteral("tasksListTabButton"), 2);
    click(item(QStringLiteral("todoLink")));
    click(item(QStringLiteral("todoTaskInput")));
    typeText(m_window, QStringLiteral("Buy stamps"));
    QTest::keyClick(m_window, Qt::Key_Return);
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
    click(findNamed(list, QStringLiteral("dotsMenu")));
    clickDropdownRow(QStringLiteral("Mark done"));
    QTRY_COMPARE(list->property("count").toInt(), 0);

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
    clickDropdownRow(QStringLiteral("Last week"));
    QCOMPARE(settings->property("selectedTaskCategory").toInt(), 2);

    // A window built anew shows the remembered choice.
    loadWindow();
    showPage(QStringLiteral("tasksListTabButton"), 2);
    QQuickItem* combo = item(QStringLiteral("dateFilterComboBox"));
    QCOMPARE(combo->property("selectedIndex").toInt(), 2);
    QCOMPARE(findNamed(combo, QStringLiteral("selectedText"))->property("text").toString(),
             QStringLiteral("Last week"));
}

void TestMainWindow::settingsPageWritesTheModel() {
    auto* settings = m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>();
    QVERIFY(settings != nullptr);
    showPage(QStringLiteral("settingsTabButton"), 3);

    QQuickItem* reminder = item(QStringLiteral("reminderComboBox"));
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
    QCOMPARE(settings->property("todoReminderSelectedIndex").toInt(), 0);
}

void TestMainWindow::updateAnnouncementOpensTheUpdateWindow() {
    emit m_app->updateAvailable(QStringLiteral("https://example.org/kestrova.deb"));
    QCOMPARE(m_window->property("openedDialogsCount").toInt(), 1);
    QQuickItem* updateWindow = item(QStringLiteral("updateWindow"));
    QVERIFY(updateWindow != nullptr);
    QVERIFY(updateWindow->isVisible());
    QVERIFY(item(QStringLiteral("openButton"))->isVisible());
    QCOMPARE(item(QStringLiteral("updateLink"))->property("text").toString(),
             QStringLiteral("https://example.org/kestrova.deb"));

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(m_window->property("openedDialogsCount").toInt(), 0);
    QTRY_VERIFY(findNamed(m_window->contentItem(), QStringLiteral("updateWindow")) == nullptr);
}

void TestMainWindow::closingSavesGeometryAndShutsDown() {
    auto* settings = qobject_cast<Models::SettingsModel*>(
        m_engine->rootContext()->contextProperty(QStringLiteral("settings")).value<QObject*>());
    QVERIFY(settings != nullptr);
    m_window->resize(450, 480);
    QTRY_COMPARE(m_window->width(), 450);

    m_window->close();
    m_shutDownByWindow = true;
    // The window stays until the closing delay has passed.
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->visibility(), QWindow::Minimized);
    QCOMPARE(settings->getAppWidth(0), 450);
    QCOMPARE(settings->getAppHeight(0), 480);
}

QTEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
