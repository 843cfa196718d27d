// The history page and the to-do page with the real task list and its filtered views on a fake
// clock: what each list shows after rows are removed, restored and added, checked on the delegates
// the view creates and draws. Any QML warning fails.
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <private/qquickitem_p.h>

#include "Common/durations.h"
#include "Common/limits.h"
#include "Models/colorsmodel.h"
#include "Models/filteredtaskslistmodel.h"
#include "QMLExtensions/qmltypes.h"
#include "modelstack.h"
#include "qmlwarningcollector.h"

using Common::RecordCategory;
using Models::FilteredTasksListModel;
using Models::TasksListModel;

namespace {

// The order matters: loadTodos() adds the items in this sequence, and the tests pick expected rows
// by position. With five entries, as in ALL, one table of row numbers serves both pages.
const QStringList TODOS{"todo 1", "todo 2", "todo 3", "todo 4", "todo 5"};

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// Walks the visual tree depth first and appends to `found` without clearing it. `root` itself is
// not tested, and the children of a match are searched too. The result follows childItems(), not
// the position on screen, so a caller that needs the screen order has to sort.
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            found << child;
        }
        collect(child, name, found);
    }
}

struct Fixture : TestSupport::ModelStack {
    Fixture() : ModelStack(NOW), view(list, RecordCategory::ThisWeek), todo(list, RecordCategory::Todo) {
        timer.initialize();
        // The QML registrations have to be done before show() loads a page that imports them. They
        // run again for each Fixture, and so for each data row.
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
        // The JSON array is put together by hand: a comma goes before each record except the
        // first, so five records get four commas.
        QByteArray content = R"({"tasks": [)";
        for (int i = 0; i < records.size(); ++i) {
            content += (i > 0 ? "," : "") + QJsonDocument(QJsonObject{{"description", records[i].first},
                                                                      {"start_time", records[i].second},
                                                                      {"time_spent", 1500000}})
                                                .toJson(QJsonDocument::Compact);
        }
        content += "]}";
        // On failure QVERIFY returns from this helper only; the list then stays unloaded and the
        // calling test carries on.
        QVERIFY(TestSupport::writeFile(root.filePath("tasks.json"), content));
        list.load();
    }

    // Five to-do items, in the order the to-do view shows them.
    void loadTodos() {
        for (const QString& description : TODOS) {
            todo.addTodoTask(description);
        }
    }

    // The history page, or the to-do page when `page` is "todo".
    void show(const QString& page = QStringLiteral("history")) {
        const bool todoPage = page == QLatin1String("todo");
        pageModel = todoPage ? &todo : &view;
        rowName = todoPage ? QStringLiteral("todoRow") : QStringLiteral("historyRow");
        // The context properties are set before setSource(), because the page's bindings are
        // evaluated while it is created and an unknown name would raise a QML warning.
        window.engine()->rootContext()->setContextProperty(QStringLiteral("taskModel"), &timer);
        window.engine()->rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
        window.engine()->rootContext()->setContextProperty(QStringLiteral("uiColors"), &colors);
        window.engine()->rootContext()->setContextProperty(QStringLiteral("history"), &view);
        window.setResizeMode(QQuickView::SizeRootObjectToView);
        window.resize(400, 600);
        window.setSource(
            QUrl(todoPage ? QStringLiteral("qrc:/Tabs/TodoPage.qml") : QStringLiteral("qrc:/Tabs/HistoryPage.qml")));
        // A qrc page loads synchronously, so the status is final here and needs no waiting.
        QVERIFY2(window.status() == QQuickView::Ready,
                 qPrintable(window.errors().isEmpty() ? QString() : window.errors().first().toString()));
        // The model is handed over after the page is created but before the window is shown, so
        // the page exists for a moment without it.
        window.rootObject()->setProperty("model", QVariant::fromValue<QObject*>(pageModel));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        listView = window.rootObject()->findChild<QQuickItem*>(todoPage ? QStringLiteral("todoTasksListView")
                                                                        : QStringLiteral("tasksListView"));
        // A failed check anywhere in show() leaves `listView` null, since QVERIFY ends only this
        // method. A test must look at the pointer itself before it relies on the rows.
        QVERIFY(listView != nullptr);
    }

    // The descriptions of the rows a user sees, top to bottom: delegates that are visible, not
    // fading out and not culled. A view culls a delegate it no longer places; such a row still
    // reports itself visible, but nothing of it is drawn.
    QStringList shownRows() const {
        QList<QQuickItem*> rows;
        collect(listView, rowName, rows);
        // A row at opacity 0.5 is left out and one at 0.995 already counts, so a row may be listed
        // just before its fade has ended.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](QQuickItem* row) {
                                      return !row->isVisible() || row->opacity() < 0.99 ||
                                             QQuickItemPrivate::get(row)->culled;
                                  }),
                   rows.end());
        // Delegates are created and reused in no particular order, so the order on screen comes
        // from y, which is comparable as long as the rows share a parent.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QStringList shown;
        for (QQuickItem* row : rows) {
            // Read from the delegate, not from the model, so a row bound to the wrong data is
            // noticed.
            shown << row->property("description").toString();
        }
        return shown;
    }

    // No row is fading in or out.
    bool settled() const {
        // Exactly 0 and exactly 1 both count as settled, and so does a list without rows. True
        // therefore says nothing about which rows are there, and the tests compare shownRows()
        // again afterwards.
        QList<QQuickItem*> rows;
        collect(listView, rowName, rows);
        return std::none_of(rows.begin(), rows.end(), [](QQuickItem* row) {
            return row->isVisible() && row->opacity() > 0 && row->opacity() < 1;
        });
    }

    // Shown rows must not lie on top of each other.
    bool rowsOverlap() const {
        // Two rows collide when their y values are equal, for example when a restored row is
        // placed where its neighbour still is. Culled rows are included here, unlike in
        // shownRows().
        QList<QQuickItem*> rows;
        collect(listView, rowName, rows);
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

    // What the model behind the page holds, whatever is drawn. It is up to date as soon as a
    // change returns, so tests compare it at once, while shownRows() has to be waited for.
    QStringList viewRows() const {
        QStringList result;
        for (int row = 0; row < pageModel->rowCount(); ++row) {
            result << pageModel->data(pageModel->index(row, 0), TasksListModel::DescriptionRole).toString();
        }
        return result;
    }

    TestSupport::QmlWarningCollector warnings;
    Models::ColorsModel colors;
    FilteredTasksListModel view;
    FilteredTasksListModel todo;
    // Declared after the models, so it is destroyed before them and the page's bindings never
    // outlive what they refer to.
    QQuickView window;
    // Belongs to the page in `window`; null until show() has succeeded.
    QQuickItem* listView = nullptr;
    FilteredTasksListModel* pageModel = nullptr;
    QString rowName;
};

// The records of loadSample(), newest first, as the history page is expected to list them.
const QStringList ALL{"today 1", "today 2", "today 3", "yesterday 1", "yesterday 2"};

} // namespace

// Each test builds its own Fixture, so no rows carry over. The pattern is to wait for the full
// list, change the model, compare the model at once, then wait for the delegates to follow.
class TestHistoryPage : public QObject {
    Q_OBJECT

private slots:
    void removeShowsTheOtherRows_data();
    void removeShowsTheOtherRows();
    void markDoneAddsOneRow();
    void recordsDatedLaterAreNoTodoItems_data();
    void recordsDatedLaterAreNoTodoItems();
};

void TestHistoryPage::removeShowsTheOtherRows_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QList<int>>("remaining"); // positions in the page's sample

    // An undone removal has to bring the row back to its old place, so the expected result is the
    // whole sample in its order.
    const QList<int> all{0, 1, 2, 3, 4};
    for (const QString page : {"history", "todo"}) {
        const QByteArray name = page.toUtf8();
        QTest::addRow("%s: first", name.constData()) << page << 0 << false << QList<int>{1, 2, 3, 4};
        QTest::addRow("%s: first, undone", name.constData()) << page << 0 << true << all;
        QTest::addRow("%s: middle", name.constData()) << page << 2 << false << QList<int>{0, 1, 3, 4};
        QTest::addRow("%s: middle, undone", name.constData()) << page << 2 << true << all;
        QTest::addRow("%s: last", name.constData()) << page << 4 << false << QList<int>{0, 1, 2, 3};
        QTest::addRow("%s: last, undone", name.constData()) << page << 4 << true << all;
    }
    // Position 3 is "yesterday 1", the first record of the older day. Removing it leaves
    // "yesterday 2" to begin that section.
    QTest::newRow("history: first of a later section") << "history" << 3 << false << QList<int>{0, 1, 2, 4};
}

void TestHistoryPage::removeShowsTheOtherRows() {
    QFETCH(QString, page);
    QFETCH(int, row);
    QFETCH(bool, undo);
    QFETCH(QList<int>, remaining);

    Fixture f;
    const bool todo = page == QLatin1String("todo");
    todo ? f.loadTodos() : f.loadSample();
    const QStringList& sample = todo ? TODOS : ALL;
    QStringList expected;
    // For the history page with row 2 removed, positions 0, 1, 3 and 4 give "today 1", "today 2",
    // "yesterday 1", "yesterday 2".
    for (int position : remaining) {
        expected << sample.at(position);
    }
    f.show(page);
    QVERIFY(f.listView != nullptr);
    // The delegates must exist before the removal; otherwise the view would simply be built from
    // the shorter list and its handling of a removed row would go untested.
    QTRY_COMPARE(f.shownRows(), sample);

    QVERIFY(todo ? f.todo.removeTask(row) : f.view.removeRecord(row));
    if (undo) {
        // No events are processed between removal and restoring, so the view has to cope with both
        // changes at once.
        QVERIFY(todo ? f.todo.restoreRemovedTask() : f.view.restoreRemovedRecord());
    }
    QCOMPARE(f.viewRows(), expected);
    QTRY_COMPARE(f.shownRows(), expected);
    QTRY_VERIFY(f.settled());
    // Compared again because the earlier match may have come in the middle of a fade; this one
    // holds once the rows are at rest.
    QCOMPARE(f.shownRows(), expected);
    QVERIFY(!f.rowsOverlap());

    // A second removal right after the first one, the same as users do when clearing up.
    QVERIFY(todo ? f.todo.removeTask(0) : f.view.removeRecord(0));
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
    // Finished at the fake clock's 15:00, the item is expected above "today 1" of 14:00.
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

void TestHistoryPage::recordsDatedLaterAreNoTodoItems_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("to-do page") << "todo" << QStringList{"call back"};
    // Latest first, although two of the three lie after the clock's 15:00.
    QTest::newRow("history page") << "history" << QStringList{"tomorrow's", "tonight's", "this morning's"};
}

// Records the clock puts later than now, as after a move west or a clock set back, are finished work
// in today's section; the to-do page, whose menu offers "Mark done", shows none of them.
void TestHistoryPage::recordsDatedLaterAreNoTodoItems() {
    QFETCH(QString, page);
    Fixture f;
    // The file lists the three dated records earliest first, the reverse of what the history page
    // should show, so the order cannot come from the file. Only "call back", dated in the year
    // 9999, is expected as a to-do item.
    QByteArray content = R"({"tasks": [)";
    const QList<QPair<QString, QString>> records = {{"this morning's", "2026-06-17T09:17:21"},
                                                    {"tonight's", "2026-06-17T21:17:21"},
                                                    {"tomorrow's", "2026-06-18T01:17:21"},
                                                    {"call back", "9999-12-30T00:00:00"}};
    for (int i = 0; i < records.size(); ++i) {
        content += (i > 0 ? "," : "") + QJsonDocument(QJsonObject{{"description", records[i].first},
                                                                  {"start_time", records[i].second},
                                                                  {"time_spent", 5191}})
                                            .toJson(QJsonDocument::Compact);
    }
    content += "]}";
    QVERIFY(TestSupport::writeFile(f.root.filePath("tasks.json"), content));
    f.list.load();
    // With the filter on today, "tomorrow's" of 18 June must still appear while the clock says 17
    // June. The to-do page uses the other filter and is not affected.
    f.view.setCategory(RecordCategory::Today);

    f.show(page);
    QFETCH(QStringList, shown);
    QCOMPARE(f.viewRows(), shown);
    QTRY_COMPARE(f.shownRows(), shown);
    QVERIFY2(f.warnings.warnings().isEmpty(), qPrintable(f.warnings.warnings().join('\n')));
}

// QQuickView needs a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestHistoryPage)

#include "tst_historypage.moc"
