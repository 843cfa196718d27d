// The history page with the real task list and its filtered view on a fake clock: what the list
// shows after records are removed, restored and added, checked on the delegates the view creates.
// Any QML warning fails.
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "Common/durations.h"
#include "Common/limits.h"
#include "Models/colorsmodel.h"
#include "Models/filteredtaskslistmodel.h"
#include "QMLExtensions/qmltypes.h"
#include "modelstack.h"
#include "qmlwarningcollector.h"

using Models::FilteredTasksListModel;
using Models::TasksListModel;
using QMLExtensions::UICategoryID;

namespace {

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            found << child;
        }
        collect(child, name, found);
    }
}

struct Fixture : TestSupport::ModelStack {
    Fixture() : ModelStack(NOW), view(list, UICategoryID::ThisWeek), todo(list, UICategoryID::Todo) {
        timer.initialize();
        QMLExtensions::registerQmlTypes();
        Common::Durations::registerQmlSingleton();
        Common::Limits::registerQmlSingleton();
    }

    // Three records of today and two of yesterday, newest first in the view.
    void loadSample() {
        const QList<QPair<QString, QString>> records = {
            {"today 1", "2026-06-17T14:00:00"},     {"today 2", "2026-06-17T12:00:00"},
            {"today 3", "2026-06-17T09:00:00"},     {"yesterday 1", "2026-06-16T18:00:00"},
            {"yesterday 2", "2026-06-16T08:00:00"},
        };
        QByteArray content = R"({"tasks": [)";
        for (int i = 0; i < records.size(); ++i) {
            content += (i > 0 ? "," : "") + QJsonDocument(QJsonObject{{"description", records[i].first},
                                                                      {"start_time", records[i].second},
                                                                      {"time_spent", 1500000}})
                                                .toJson(QJsonDocument::Compact);
        }
        content += "]}";
        QVERIFY(TestSupport::writeFile(root.filePath("tasks.json"), content));
        list.load();
    }

    void show() {
        window.engine()->rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
        window.engine()->rootContext()->setContextProperty(QStringLiteral("uiColors"), &colors);
        window.engine()->rootContext()->setContextProperty(QStringLiteral("history"), &view);
        window.setResizeMode(QQuickView::SizeRootObjectToView);
        window.resize(400, 600);
        window.setSource(QUrl(QStringLiteral("qrc:/Tabs/HistoryPage.qml")));
        QVERIFY2(window.status() == QQuickView::Ready,
                 qPrintable(window.errors().isEmpty() ? QString() : window.errors().first().toString()));
        window.rootObject()->setProperty("model", QVariant::fromValue<QObject*>(&view));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        listView = window.rootObject()->findChild<QQuickItem*>(QStringLiteral("tasksListView"));
        QVERIFY(listView != nullptr);
    }

    // The descriptions of the rows a user sees, top to bottom: delegates that are visible and not
    // fading out.
    QStringList shownRows() const {
        QList<QQuickItem*> rows;
        collect(listView, QStringLiteral("historyRow"), rows);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](QQuickItem* row) { return !row->isVisible() || row->opacity() < 0.99; }),
                   rows.end());
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QStringList shown;
        for (QQuickItem* row : rows) {
            shown << row->property("description").toString();
        }
        return shown;
    }

    // No row is fading in or out.
    bool settled() const {
        QList<QQuickItem*> rows;
        collect(listView, QStringLiteral("historyRow"), rows);
        return std::none_of(rows.begin(), rows.end(), [](QQuickItem* row) {
            return row->isVisible() && row->opacity() > 0 && row->opacity() < 1;
        });
    }

    // Shown rows must not lie on top of each other.
    bool rowsOverlap() const {
        QList<QQuickItem*> rows;
        collect(listView, QStringLiteral("historyRow"), rows);
        QList<qreal> tops;
        for (QQuickItem* row : rows) {
            if (row->isVisible() && row->opacity() > 0) {
                if (tops.contains(row->y())) {
                    return true;
                }
                tops << row->y();
            }
        }
        return false;
    }

    QStringList viewRows() const {
        QStringList result;
        for (int row = 0; row < view.rowCount(); ++row) {
            result << view.data(view.index(row, 0), TasksListModel::DescriptionRole).toString();
        }
        return result;
    }

    TestSupport::QmlWarningCollector warnings;
    Models::ColorsModel colors;
    FilteredTasksListModel view;
    FilteredTasksListModel todo;
    QQuickView window;
    QQuickItem* listView = nullptr;
};

const QStringList ALL{"today 1", "today 2", "today 3", "yesterday 1", "yesterday 2"};

} // namespace

class TestHistoryPage : public QObject {
    Q_OBJECT

private slots:
    void removeShowsTheOtherRows_data();
    void removeShowsTheOtherRows();
    void markDoneAddsOneRow();
};

void TestHistoryPage::removeShowsTheOtherRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first") << 0 << false << QStringList{"today 2", "today 3", "yesterday 1", "yesterday 2"};
    QTest::newRow("first, undone") << 0 << true << ALL;
    QTest::newRow("middle") << 2 << false << QStringList{"today 1", "today 2", "yesterday 1", "yesterday 2"};
    QTest::newRow("middle, undone") << 2 << true << ALL;
    QTest::newRow("first of a later section")
        << 3 << false << QStringList{"today 1", "today 2", "today 3", "yesterday 2"};
    QTest::newRow("last") << 4 << false << QStringList{"today 1", "today 2", "today 3", "yesterday 1"};
    QTest::newRow("last, undone") << 4 << true << ALL;
}

void TestHistoryPage::removeShowsTheOtherRows() {
    QFETCH(int, row);
    QFETCH(bool, undo);
    QFETCH(QStringList, expected);

    Fixture f;
    f.loadSample();
    f.show();
    QVERIFY(f.listView != nullptr);
    QTRY_COMPARE(f.shownRows(), ALL);

    QVERIFY(f.view.removeRecord(row));
    if (undo) {
        QVERIFY(f.view.restoreRemovedRecord());
    }
    QCOMPARE(f.viewRows(), expected);
    QTRY_COMPARE(f.shownRows(), expected);
    QTRY_VERIFY(f.settled());
    QCOMPARE(f.shownRows(), expected);
    QVERIFY(!f.rowsOverlap());

    // A second removal right after the first one, the same as users do when clearing up.
    QVERIFY(f.view.removeRecord(0));
    expected.removeFirst();
    QTRY_COMPARE(f.shownRows(), expected);
    QTRY_VERIFY(f.settled());
    QCOMPARE(f.shownRows(), expected);
    QVERIFY2(f.warnings.warnings().isEmpty(), qPrintable(f.warnings.warnings().join('\n')));
}

void TestHistoryPage::markDoneAddsOneRow() {
    Fixture f;
    f.loadSample();
    f.show();
    QVERIFY(f.listView != nullptr);
    QTRY_COMPARE(f.shownRows(), ALL);

    f.todo.addTodoTask(QStringLiteral("Buy stamps"));
    QVERIFY(f.todo.markDone(0));
    QStringList expected = QStringList{"Buy stamps"} + ALL;
    QCOMPARE(f.viewRows(), expected);
    QTRY_COMPARE(f.shownRows(), expected);
    QTRY_VERIFY(f.settled());
    QCOMPARE(f.shownRows(), expected);
    QVERIFY(!f.rowsOverlap());

    // Removed and brought back at once.
    QVERIFY(f.view.removeRecord(0));
    QVERIFY(f.view.restoreRemovedRecord());
    QTRY_COMPARE(f.shownRows(), expected);
    QVERIFY2(f.warnings.warnings().isEmpty(), qPrintable(f.warnings.warnings().join('\n')));
}

QTEST_MAIN(TestHistoryPage)

#include "tst_historypage.moc"
