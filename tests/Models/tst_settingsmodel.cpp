/*
 * Checks how the settings model loads, corrects, saves and signals its values, with real files in
 * a temporary folder. Most tests write a JSON file, build a model through makeModel, call load and
 * then compare getters or the file written back. Preferences live in settings.json and window
 * geometry in states/settings.json, and the two are saved under different conditions. A changed
 * preference is written by a delayed action that needs a running event loop, while save writes at
 * once. The data tables share one rule: a value of the wrong type or outside its range counts as
 * absent and gets its default.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/settingsmodel.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Models::SettingsModel;

// Qt Test calls init and cleanup around each test function and around each row of a data table, so
// each row starts with an empty folder and its own environment.
class TestSettingsModel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsOnFirstStart();
    void desktopFlags_data();
    void desktopFlags();
    void valuesFromFile_data();
    void valuesFromFile();
    void reminderPeriods_data();
    void reminderPeriods();
    void geometryBounds_data();
    void geometryBounds();
    void roundTripKeepsUnknownKeys();
    void outOfRangeIndexesAreWrittenBackAsDefaults();
    void changeIsSavedAboutOneSecondLater();
    void burstOfChangesIsSavedOnce();
    void sameValueTwiceSignalsOnce();
    void falseTaskbarFlagOnLoadSavesOnce();
    void inMemoryModeWritesNothing();
    void breakSettingsFromFile_data();
    void breakSettingsFromFile();
    void awaySettings_data();
    void awaySettings();

private:
    QJsonObject readSettingsFile() const;
    std::unique_ptr<SettingsModel> makeModel(const QStringList& arguments = {});

    // The folder has to outlive the environment, which is made after it and released before it.
    std::unique_ptr<TestSupport::TemporaryDataRoot> m_root;
    std::unique_ptr<Common::SystemEnvironment> m_environment;
};

// If the folder cannot be made, the check fails here and Qt Test skips the test function, so no
// test goes on without its folder.
void TestSettingsModel::init() {
    m_root = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_root->isValid());
}

void TestSettingsModel::cleanup() {
    m_environment.reset();
    m_root.reset();
}

// Builds a model on a new environment but does not load it, so that a test can attach its spies
// before load. Files the model should find must be written before load. Calling this again
// destroys the environment of the previous model, so that model has to be gone by then, as in
// roundTripKeepsUnknownKeys, where a block ends it.
std::unique_ptr<SettingsModel> TestSettingsModel::makeModel(const QStringList& arguments) {
    m_environment = std::make_unique<Common::SystemEnvironment>(arguments);
    m_environment->ensureSystemDirectoryExists();
    return std::make_unique<SettingsModel>(*m_environment);
}

// A missing or unreadable file gives an empty object. Its values are then undefined and equal no
// expected value, so a comparison fails instead of passing by chance.
QJsonObject TestSettingsModel::readSettingsFile() const {
    return QJsonDocument::fromJson(TestSupport::readFile(m_root->filePath("settings.json"))).object();
}

void TestSettingsModel::defaultsOnFirstStart() {
    auto settings = makeModel();
    // Attached before load, so that a save set off by loading would be counted as well.
    QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
    settings->load();

    QCOMPARE(settings->getShowTaskBarProgress(), true);
    QCOMPARE(settings->getShowProgressNotifications(), true);
    QCOMPARE(settings->getShowTrayIcon(), true);
    QCOMPARE(settings->getUseSimplifiedUI(), false);
    QCOMPARE(settings->getSelectedThemeIndex(), 0);
    QCOMPARE(settings->getSelectedTaskCategory(), 0);
    QCOMPARE(settings->getTodoReminderSelectedIndex(), 2);
    QCOMPARE(settings->getReminderIntervalMillis(), 1800000);
    // Geometry has no default of its own: the caller passes the fallback, and with no state file
    // that same number comes back. The position getters also take an upper bound.
    QCOMPARE(settings->getAppWidth(400), 400);
    QCOMPARE(settings->getAppHeight(420), 420);
    QCOMPARE(settings->getAppPosX(100, 1000), 100);

    // Nothing differs from the defaults, so nothing is written or waits to be.
    QVERIFY(!settings->hasPendingAction());
    QCOMPARE(saved.count(), 0);
    QVERIFY(!QFile::exists(m_root->filePath("settings.json")));
}

void TestSettingsModel::desktopFlags_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("keepInTray");

    QTest::newRow("absent: sound on, the others off") << QByteArray("{}") << true << false << false;
    QTest::newRow("all flipped")
        << QByteArray(R"({"playSoundWhenTimeIsUp": false, "startAtLogin": true, "keepRunningInTray": true})") << false
        << true << true;
    // There is no conversion between types: 0 does not switch the sound off, and neither "true"
    // nor 1 switches the other flags on.
    QTest::newRow("wrong types fall back")
        << QByteArray(R"({"playSoundWhenTimeIsUp": 0, "startAtLogin": "true", "keepRunningInTray": 1})") << true
        << false << false;
}

// The desktop flags are read with their defaults, and a save writes them back beside the others.
void TestSettingsModel::desktopFlags() {
    QFETCH(QByteArray, content);
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"), content));
    {
        auto settings = makeModel();
        settings->load();
        QTEST(settings->getPlaySound(), "sound");
        QTEST(settings->getStartAtLogin(), "login");
        QTEST(settings->getKeepRunningInTray(), "keepInTray");
        QSignalSpy changed(settings.get(), &SettingsModel::keepRunningInTrayChanged);
        // Flipping the value before saving shows that the file gets the current value and not the
        // one that was loaded. In the first row the flag goes from false to true, and true is
        // expected in the file.
        settings->setKeepRunningInTray(!settings->getKeepRunningInTray());
        QCOMPARE(changed.count(), 1);
        settings->save();
    }
    const QJsonObject file = readSettingsFile();
    QFETCH(bool, sound);
    QFETCH(bool, login);
    QFETCH(bool, keepInTray);
    QCOMPARE(file.value("playSoundWhenTimeIsUp"), QJsonValue(sound));
    QCOMPARE(file.value("startAtLogin"), QJsonValue(login));
    QCOMPARE(file.value("keepRunningInTray"), QJsonValue(!keepInTray));
    // None of the rows mentions this key, so finding it shows that a save also writes preferences
    // that were left at their defaults.
    QCOMPARE(file.value("showTrayIcon"), QJsonValue(true));
}

void TestSettingsModel::valuesFromFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("taskbar");
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("reminder");
    QTest::addColumn<bool>("tray");

    QTest::newRow("all set") << QByteArray(R"({"showTaskbarProgress": false, "showProgressNotifications": false,
        "selectedThemeIndex": 1, "selectedTaskCategory": 3, "todoReminderSelectedIndex": 0, "showTrayIcon": false})")
                             << false << false << 1 << 3 << 0 << false;
    // Keys are matched by exact case: the file uses "Taskbar", so the spelling with a capital B is
    // ignored and the flag stays true.
    QTest::newRow("property spelling of the taskbar key is not read")
        << QByteArray(R"({"showTaskBarProgress": false})") << true << true << 0 << 0 << 2 << true;
    QTest::newRow("flags as strings and numbers")
        << QByteArray(R"({"showTaskbarProgress": "false", "showProgressNotifications": 0, "showTrayIcon": null})")
        << true << true << 0 << 0 << 2 << true;
    // An index has to be a whole number. 1.5 is not rounded to 1 or 2 but replaced by the default,
    // and true does not count as 1.
    QTest::newRow("indexes as strings, fractions and bools")
        << QByteArray(R"({"selectedThemeIndex": "1", "selectedTaskCategory": 1.5, "todoReminderSelectedIndex": true})")
        << true << true << 0 << 0 << 2 << true;
    QTest::newRow("index beyond int range")
        << QByteArray(R"({"todoReminderSelectedIndex": 1e12})") << true << true << 0 << 0 << 2 << true;
    // Choices past the ends of their drop-downs, which would select nothing.
    QTest::newRow("indexes past their lists")
        << QByteArray(R"({"selectedThemeIndex": 99, "selectedTaskCategory": 4, "todoReminderSelectedIndex": 4})")
        << true << true << 0 << 0 << 2 << true;
    QTest::newRow("negative indexes")
        << QByteArray(R"({"selectedThemeIndex": -1, "selectedTaskCategory": -2, "todoReminderSelectedIndex": -5})")
        << true << true << 0 << 0 << 2 << true;
    QTest::newRow("indexes at int max") << QByteArray(R"({"selectedThemeIndex": 2147483647,
        "selectedTaskCategory": 2147483647, "todoReminderSelectedIndex": 2147483647})")
                                        << true << true << 0 << 0 << 2 << true;
    QTest::newRow("indexes at 1e308 and -1e308")
        << QByteArray(
               R"({"selectedThemeIndex": 1e308, "selectedTaskCategory": -1e308, "todoReminderSelectedIndex": 1e308})")
        << true << true << 0 << 0 << 2 << true;
    // JSON has no number for NaN or infinity, so they can only come as strings, which are refused
    // like other strings.
    QTest::newRow("indexes as NaN and Infinity texts")
        << QByteArray(
               R"({"selectedThemeIndex": "NaN", "selectedTaskCategory": "Infinity", "todoReminderSelectedIndex": "-Infinity"})")
        << true << true << 0 << 0 << 2 << true;
    // The highest values accepted: 1 for the theme, 3 for the category and 3 for the reminder.
    // Together with the rows above, which refuse a category or a reminder of 4, this fixes the
    // upper ends.
    QTest::newRow("last entries of the lists")
        << QByteArray(R"({"selectedThemeIndex": 1, "selectedTaskCategory": 3, "todoReminderSelectedIndex": 3})") << true
        << true << 1 << 3 << 3 << true;
    // The file has to hold an object at its top. The flag inside the array is not looked for, and
    // loading goes on with the defaults, as it does for broken or empty content below.
    QTest::newRow("top-level array") << QByteArray(R"([{"showTrayIcon": false}])") << true << true << 0 << 0 << 2
                                     << true;
    QTest::newRow("not JSON") << QByteArray("{\"showTrayIcon\": fal") << true << true << 0 << 0 << 2 << true;
    QTest::newRow("empty file") << QByteArray() << true << true << 0 << 0 << 2 << true;
}

void TestSettingsModel::valuesFromFile() {
    QFETCH(QByteArray, content);
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"), content));

    auto settings = makeModel();
    settings->load();

    QTEST(settings->getShowTaskBarProgress(), "taskbar");
    QTEST(settings->getShowProgressNotifications(), "notifications");
    QTEST(settings->getSelectedThemeIndex(), "theme");
    QTEST(settings->getSelectedTaskCategory(), "category");
    QTEST(settings->getTodoReminderSelectedIndex(), "reminder");
    QTEST(settings->getShowTrayIcon(), "tray");
}

void TestSettingsModel::reminderPeriods_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("millis");
    QTest::newRow("never") << 0 << 3600000;
    QTest::newRow("each 15 minutes") << 1 << 900000;
    // Only 1 and 2 have a period of their own; 0, 3 and the two indexes outside the list all give
    // an hour.
    QTest::newRow("each 30 minutes") << 2 << 1800000;
    QTest::newRow("each hour") << 3 << 3600000;
    QTest::newRow("past the list") << 4 << 3600000;
    QTest::newRow("negative") << -1 << 3600000;
}

void TestSettingsModel::reminderPeriods() {
    QFETCH(int, index);
    auto settings = makeModel();
    // The index goes in through the setter, without load. An index of 4 from a file would be
    // replaced by 2 and give 1800000, whereas here it gives 3600000.
    settings->setTodoReminderSelectedIndex(index);
    QTEST(settings->getReminderIntervalMillis(), "millis");
}

void TestSettingsModel::geometryBounds_data() {
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("maxPos");
    QTest::addColumn<int>("expectedX");
    QTest::addColumn<int>("expectedWidth");

    QTest::newRow("inside") << QByteArray(R"({"appWindowX": 50, "appWindowWidth": 640})") << 1000 << 50 << 640;
    // In this table 7 and 400 are the fallbacks the test passes in, so seeing them means that the
    // stored value was refused. A position is accepted from 0 up to but not including the bound:
    // 1000 with a bound of 1000 is refused.
    QTest::newRow("at the exclusive bound") << QByteArray(R"({"appWindowX": 1000})") << 1000 << 7 << 400;
    QTest::newRow("negative") << QByteArray(R"({"appWindowX": -10})") << 1000 << 7 << 400;
    // This row and the next pin down the lower edge: 0 is a valid position as long as the bound is
    // above it, and a bound of 0 leaves no valid position at all.
    QTest::newRow("zero with bound one") << QByteArray(R"({"appWindowX": 0})") << 1 << 0 << 400;
    QTest::newRow("bound zero") << QByteArray(R"({"appWindowX": 0})") << 0 << 7 << 400;
    QTest::newRow("strings") << QByteArray(R"({"appWindowX": "50", "appWindowWidth": "640"})") << 1000 << 7 << 400;
    QTest::newRow("fractions") << QByteArray(R"({"appWindowX": 5.5, "appWindowWidth": 640.5})") << 1000 << 7 << 400;
    // Width is checked for type and int range only, so a negative number comes back as it was
    // stored.
    QTest::newRow("width has no bound") << QByteArray(R"({"appWindowWidth": -3})") << 1000 << 7 << -3;
    QTest::newRow("1e308 and -1e308") << QByteArray(R"({"appWindowX": 1e308, "appWindowWidth": -1e308})") << 1000 << 7
                                      << 400;
    // 2147483648 is one more than an int can hold. It has to be refused before it is converted,
    // since the bound passed here is the largest int and could not show that the value was too
    // big.
    QTest::newRow("past the int range") << QByteArray(R"({"appWindowX": 2147483648, "appWindowWidth": 2147483648})")
                                        << 2147483647 << 7 << 400;
}

void TestSettingsModel::geometryBounds() {
    QFETCH(QByteArray, state);
    QFETCH(int, maxPos);
    // Geometry is read from the state file, so no settings.json is needed in this test.
    QVERIFY(TestSupport::writeFile(m_root->filePath("states/settings.json"), state));

    auto settings = makeModel();
    settings->load();
    QTEST(settings->getAppPosX(7, maxPos), "expectedX");
    QTEST(settings->getAppWidth(400), "expectedWidth");
}

void TestSettingsModel::roundTripKeepsUnknownKeys() {
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"),
                                   R"({"futureOption": {"a": [1, 2]}, "selectedThemeIndex": 1})"));
    {
        auto settings = makeModel();
        settings->load();
        settings->setShowTrayIcon(false);
        settings->setTodoReminderSelectedIndex(1);
        settings->setSelectedTaskCategory(2);
        settings->setAppPosX(10);
        settings->setAppPosY(20);
        settings->setAppWidth(500);
        settings->setAppHeight(600);
        // The setters above have already asked for a delayed save. The explicit one takes its
        // place, so one signal is expected and nothing stays pending.
        QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
        settings->save();
        // The changes above are in this save; none is left to be written again a second later.
        QCOMPARE(saved.count(), 1);
        QVERIFY(!settings->hasPendingAction());
    }

    const QJsonObject file = readSettingsFile();
    QCOMPARE(file.value("futureOption").toObject().value("a").toArray().size(), 2);
    QCOMPARE(file.value("showTaskbarProgress"), QJsonValue(true));
    QCOMPARE(file.value("showTrayIcon"), QJsonValue(false));
    QCOMPARE(file.value("todoReminderSelectedIndex"), QJsonValue(1));
    // The theme was loaded and never set, so it has to come through the save unchanged.
    QCOMPARE(file.value("selectedThemeIndex"), QJsonValue(1));
    QCOMPARE(file.value("followSystemTheme"), QJsonValue(true));
    QCOMPARE(file.value("checkForUpdates"), QJsonValue(true));
    // Six preferences, the three desktop flags, the theme's, seven for breaks and the goal, the two
    // for absence, the network switch and the unknown key.
    QCOMPARE(file.size(), 21);

    // The first model was destroyed at the end of its block, so makeModel may replace the
    // environment. A second model has to read everything from disk, which shows that saved values
    // pass the checks made on loading.
    auto reloaded = makeModel();
    reloaded->load();
    QCOMPARE(reloaded->getShowTrayIcon(), false);
    QCOMPARE(reloaded->getTodoReminderSelectedIndex(), 1);
    QCOMPARE(reloaded->getSelectedTaskCategory(), 2);
    QCOMPARE(reloaded->getSelectedThemeIndex(), 1);
    // These four come back from the state file, which the explicit save wrote along with the
    // preferences. The stored numbers differ from the fallbacks, so a refused value would show.
    QCOMPARE(reloaded->getAppPosX(0, 1000), 10);
    QCOMPARE(reloaded->getAppPosY(0, 1000), 20);
    QCOMPARE(reloaded->getAppWidth(400), 500);
    QCOMPARE(reloaded->getAppHeight(420), 600);
}

// The next save puts the defaults in place of the damaged values and leaves the rest of the file.
void TestSettingsModel::outOfRangeIndexesAreWrittenBackAsDefaults() {
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"),
                                   R"({"selectedThemeIndex": 99, "todoReminderSelectedIndex": -5,
                                       "selectedTaskCategory": 1e308, "shortBreakMinutes": 10,
                                       "futureOption": "kept"})"));
    {
        auto settings = makeModel();
        settings->load();
        // The correction takes effect on load, before anything is saved: the index of -5 already
        // counts as 2, which means half an hour.
        QCOMPARE(settings->getReminderIntervalMillis(), 1800000);
        settings->save();
    }
    const QJsonObject file = readSettingsFile();
    QCOMPARE(file.value("selectedThemeIndex"), QJsonValue(0));
    QCOMPARE(file.value("todoReminderSelectedIndex"), QJsonValue(2));
    QCOMPARE(file.value("selectedTaskCategory"), QJsonValue(0));
    // A valid value beside the damaged ones is kept, although its default is 5. Values are judged
    // one by one, not the file as a whole.
    QCOMPARE(file.value("shortBreakMinutes"), QJsonValue(10));
    QCOMPARE(file.value("futureOption"), QJsonValue("kept"));
}

void TestSettingsModel::changeIsSavedAboutOneSecondLater() {
    auto settings = makeModel();
    settings->load();
    QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
    QSignalSpy reminderChanged(settings.get(), &SettingsModel::todoReminderSelectedIndexChanged);

    settings->setTodoReminderSelectedIndex(0);
    QCOMPARE(reminderChanged.count(), 1);
    // The signal carries a bool, not the index: it is false for index 0, the choice called
    // "never".
    QCOMPARE(reminderChanged.at(0).at(0).toBool(), false);
    // The setter returns before anything is written, so the file cannot exist yet.
    QVERIFY(!QFile::exists(m_root->filePath("settings.json")));

    // The delay runs out only while events are processed. QTRY_COMPARE does that as it waits,
    // where a plain comparison would fail at once.
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(readSettingsFile().value("todoReminderSelectedIndex"), QJsonValue(0));
    // The geometry goes to its state file only with an explicit save.
    QVERIFY(!QFile::exists(m_root->filePath("states/settings.json")));
}

void TestSettingsModel::burstOfChangesIsSavedOnce() {
    auto settings = makeModel();
    settings->load();
    QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
    TestSupport::LogCapture log;

    for (int i = 0; i < 6; ++i) {
        // Starting from the default true, the values alternate false, true, false and so on, so
        // each of the six calls is a real change. The last one, with i = 5, sets true.
        settings->setShowTaskBarProgress(i % 2 == 0 ? false : true);
    }
    // No events have been processed since the first change, so this message comes from the setter
    // calls themselves: the burst reaches the limit on postponing the save, and does so once.
    QCOMPARE(log.count("Maximum backup delays occured, forcing backup"), 1);
    QTRY_COMPARE(saved.count(), 1);
    // The save reads the current values, including the change after the last postponement.
    QCOMPARE(readSettingsFile().value("showTaskbarProgress"), QJsonValue(true));
    // No second save may be waiting, or the burst would be written twice.
    QVERIFY(!settings->hasPendingAction());
}

void TestSettingsModel::sameValueTwiceSignalsOnce() {
    auto settings = makeModel();
    QSignalSpy changed(settings.get(), &SettingsModel::selectedThemeIndexChanged);
    TestSupport::LogCapture log;
    // Theme 3 would be refused in a file, where 1 is the highest accepted, but the setter takes it
    // and signals it unchanged.
    settings->setSelectedThemeIndex(3);
    settings->setSelectedThemeIndex(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 3);
    // Both calls log the value, although only the first one changes it and signals.
    QCOMPARE(log.messages().count("3"), 2);
}

void TestSettingsModel::falseTaskbarFlagOnLoadSavesOnce() {
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"), R"({"showTaskbarProgress": false})"));
    auto settings = makeModel();
    QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
    // No setter is called here: loading a false flag differs from the default and sets off the
    // delayed save by itself. The spy was attached before load for that reason.
    settings->load();
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(!settings->hasPendingAction());
    QCOMPARE(readSettingsFile().value("showTaskbarProgress"), QJsonValue(false));
}

void TestSettingsModel::inMemoryModeWritesNothing() {
    // The first argument stands in the place of the program name. The option is written in mixed
    // case and still has to take effect.
    auto settings = makeModel({"kestrova", "--In-Memory"});
    settings->load();
    QSignalSpy saved(settings.get(), &SettingsModel::settingsSaved);
    settings->setShowTrayIcon(false);
    settings->setAppWidth(300);
    settings->save();
    // Saving signals as usual in this mode, so listeners see no difference; only the files are
    // left out. The changes cover a preference and the geometry, which would otherwise go to two
    // separate files.
    QCOMPARE(saved.count(), 1);
    QVERIFY(!QFile::exists(m_root->filePath("settings.json")));
    QVERIFY(!QFile::exists(m_root->filePath("states/settings.json")));
}

void TestSettingsModel::breakSettingsFromFile_data() {
    QTest::addColumn<QByteArray>("content");
    // offerBreaks, shortBreakMinutes, longBreakMinutes, longBreakAfter, autoStartBreaks,
    // autoStartNextTask, dailyFocusGoalMinutes
    QTest::addColumn<QVariantList>("expected");

    const QVariantList defaults{true, 5, 15, 4, false, false, 0};
    QTest::newRow("absent: the defaults") << QByteArray("{}") << defaults;
    QTest::newRow("all set") << QByteArray(R"({"offerBreaks": false, "shortBreakMinutes": 10, "longBreakMinutes": 30,
        "longBreakAfter": 3, "autoStartBreaks": true, "autoStartNextTask": true, "dailyFocusGoalMinutes": 240})")
                             << QVariantList{false, 10, 30, 3, true, true, 240};
    // Each value lies just outside its range or below it: 0 and -1 are too low for a length or a
    // count, 121 is past the limit for a long break and 721 past the limit for the goal.
    QTest::newRow("out of range") << QByteArray(R"({"shortBreakMinutes": 0, "longBreakMinutes": 121,
        "longBreakAfter": -1, "dailyFocusGoalMinutes": 721})")
                                  << defaults;
    // A goal is either 0 or at least 30 minutes. 29 is not raised to 30 but becomes 0, the
    // default, and the next row shows 30 being accepted.
    QTest::newRow("goal under half an hour is off") << QByteArray(R"({"dailyFocusGoalMinutes": 29})") << defaults;
    QTest::newRow("limits") << QByteArray(R"({"shortBreakMinutes": 60, "longBreakMinutes": 1, "longBreakAfter": 12,
        "dailyFocusGoalMinutes": 30})")
                            << QVariantList{true, 60, 1, 12, false, false, 30};
    // A fraction is refused like a string: 60.5 is not cut to 60 but leaves the goal at 0.
    QTest::newRow("wrong types") << QByteArray(R"({"offerBreaks": "no", "shortBreakMinutes": "5",
        "autoStartBreaks": 1, "dailyFocusGoalMinutes": 60.5})")
                                 << defaults;
    QTest::newRow("int max") << QByteArray(R"({"shortBreakMinutes": 2147483647, "longBreakMinutes": 2147483647,
        "longBreakAfter": 2147483647, "dailyFocusGoalMinutes": 2147483647})")
                             << defaults;
    QTest::newRow("1e308 and -1e308") << QByteArray(R"({"shortBreakMinutes": 1e308, "longBreakMinutes": -1e308,
        "longBreakAfter": 1e308, "dailyFocusGoalMinutes": -1e308})")
                                      << defaults;
    QTest::newRow("NaN-like texts") << QByteArray(R"({"shortBreakMinutes": "NaN", "longBreakMinutes": "Infinity",
        "longBreakAfter": "1e308", "dailyFocusGoalMinutes": "-0"})")
                                    << defaults;
}

void TestSettingsModel::breakSettingsFromFile() {
    QFETCH(QByteArray, content);
    QFETCH(QVariantList, expected);
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"), content));
    auto settings = makeModel();
    settings->load();
    // The order has to match the one used in the data table, because the lists are compared item
    // by item.
    const QVariantList actual{settings->getOfferBreaks(),          settings->getShortBreakMinutes(),
                              settings->getLongBreakMinutes(),     settings->getLongBreakAfter(),
                              settings->getAutoStartBreaks(),      settings->getAutoStartNextTask(),
                              settings->getDailyFocusGoalMinutes()};
    QCOMPARE(actual, expected);
}

void TestSettingsModel::awaySettings_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("pauseWhileAway");
    QTest::addColumn<int>("idleMinutes");

    QTest::newRow("defaults") << QByteArray("{}") << true << 0;
    QTest::newRow("set") << QByteArray(R"({"pauseWhileAway": false, "pauseWhenIdleMinutes": 15})") << false << 15;
    // The idle minutes are checked against a set of choices, not a plain range: 7 is refused
    // although it lies between the accepted 0 and 15.
    QTest::newRow("minutes not offered") << QByteArray(R"({"pauseWhenIdleMinutes": 7})") << true << 0;
    QTest::newRow("negative minutes") << QByteArray(R"({"pauseWhenIdleMinutes": -5})") << true << 0;
    QTest::newRow("wrong types") << QByteArray(R"({"pauseWhileAway": "no", "pauseWhenIdleMinutes": "5"})") << true << 0;
    QTest::newRow("minutes at 1e308") << QByteArray(R"({"pauseWhenIdleMinutes": 1e308})") << true << 0;
    QTest::newRow("minutes at int max") << QByteArray(R"({"pauseWhenIdleMinutes": 2147483647})") << true << 0;
}

void TestSettingsModel::awaySettings() {
    QFETCH(QByteArray, content);
    QFETCH(bool, pauseWhileAway);
    QFETCH(int, idleMinutes);
    QVERIFY(TestSupport::writeFile(m_root->filePath("settings.json"), content));
    {
        auto settings = makeModel();
        settings->load();
        QCOMPARE(settings->getPauseWhileAway(), pauseWhileAway);
        QCOMPARE(settings->getPauseWhenIdleMinutes(), idleMinutes);
        // Nothing is changed between load and save, so the file shows what loading made of its
        // content. In the row with 7 minutes the saved value is 0, and in the row with "{}" both
        // keys are added with their defaults.
        settings->save();
    }
    const QJsonObject file = readSettingsFile();
    QCOMPARE(file.value("pauseWhileAway"), QJsonValue(pauseWhileAway));
    QCOMPARE(file.value("pauseWhenIdleMinutes"), QJsonValue(idleMinutes));
}

QTEST_GUILESS_MAIN(TestSettingsModel)
#include "tst_settingsmodel.moc"
