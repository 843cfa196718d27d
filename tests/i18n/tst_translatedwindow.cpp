// The main window in each shipped language, with the real models: it loads without QML warnings and
// every text on every page, and in every opened drop-down, fits where it is drawn.
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Platform/translation.h"
#include "Services/devnullnotificationservice.h"
#include "fakeclock.h"
#include "kestrovaapp.h"
#include "qmlwarningcollector.h"
#include "temporarydataroot.h"

namespace {

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) {
        return root;
    }
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Texts that are elided, wider than their box, or reach past the window or an item that clips them.
void collectCutTexts(QQuickItem* item, const QRectF& visibleArea, QStringList& cut) {
    if (!item->isVisible() || item->opacity() <= 0) {
        return;
    }
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF area = item->clip() ? visibleArea.intersected(box) : visibleArea;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty()) {
            const bool wraps = item->property("wrapMode").toInt() != 0;
            if (item->property("truncated").toBool()) {
                cut.append(QStringLiteral("elided: ") + text);
            } else if (!wraps && item->implicitWidth() > item->width() + 0.5) {
                cut.append(
                    QStringLiteral("wider than its box (%1 > %2): ").arg(item->implicitWidth()).arg(item->width()) +
                    text);
            } else if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) {
                cut.append(QStringLiteral("cut off at (%1, %2, %3 x %4): ")
                               .arg(area.x())
                               .arg(area.y())
                               .arg(area.width())
                               .arg(area.height()) +
                           text);
            }
        }
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        collectCutTexts(child, area, cut);
    }
}

// The visible combo boxes below item.
void collectComboBoxes(QQuickItem* item, QList<QQuickItem*>& found) {
    if (!item->isVisible()) {
        return;
    }
    if (item->metaObject()->indexOfProperty("showHeader") >= 0 &&
        item->metaObject()->indexOfMethod("openPopup()") >= 0) {
        found.append(item);
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        collectComboBoxes(child, found);
    }
}

} // namespace

class TestTranslatedWindow : public QObject {
    Q_OBJECT
private slots:
    void pluralsInEnglish_data();
    void pluralsInEnglish();
    void everyPageFits_data();
    void everyPageFits();
};

void TestTranslatedWindow::everyPageFits_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("settingsTitle");
    QTest::newRow("German") << "de"
                            << "Einstellungen";
    QTest::newRow("French") << "fr"
                            << "Paramètres";
    QTest::newRow("Spanish") << "es"
                             << "Configuración";
}

void TestTranslatedWindow::pluralsInEnglish_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("C locale") << "C";
    QTest::newRow("language not shipped") << "ja_JP";
}

// Whatever the language, "%n day(s)" never reaches the window as it stands in the source.
void TestTranslatedWindow::pluralsInEnglish() {
    QFETCH(QString, locale);
    QTranslator translator;
    QVERIFY(Platform::installTranslation(translator, QLocale(locale)));
    QCOMPARE(QCoreApplication::translate("StatisticsTab", "%n day(s)", "", 1), QStringLiteral("1 day"));
    QCOMPARE(QCoreApplication::translate("StatisticsTab", "%n day(s)", "", 9), QStringLiteral("9 days"));
    QCoreApplication::removeTranslator(&translator);
}

void TestTranslatedWindow::everyPageFits() {
    QFETCH(QString, language);
    QFETCH(QString, settingsTitle);

    QTranslator translator;
    QVERIFY(Platform::installTranslation(translator, QLocale(language)));
    // The translation is really in use: the settings tab button's name is in the language.
    QCOMPARE(QCoreApplication::translate("main", "Settings"), settingsTitle);

    TestSupport::TemporaryDataRoot dataRoot;
    Common::SystemEnvironment environment({QStringLiteral("kestrova"), QStringLiteral("--in-memory")});
    environment.ensureSystemDirectoryExists();
    Services::DevNullNotificationService notifications;
    TestSupport::FakeClock clock;
    KestrovaApp app(environment, notifications, clock);
    app.initialize();
    TestSupport::QmlWarningCollector warnings;
    {
        QQmlApplicationEngine engine;
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                warnings.add(error.toString());
            }
        });
        app.setupUI(engine.rootContext());
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = window->contentItem();
        QQuickItem* pages = findNamed(root, QStringLiteral("mainTabView"));
        QVERIFY(pages != nullptr);

        auto check = [&](const QString& where) {
            QStringList cut;
            collectCutTexts(root, QRectF(0, 0, window->width(), window->height()), cut);
            return cut.isEmpty() ? QString() : where + QStringLiteral(": ") + cut.join(QStringLiteral("; "));
        };
        auto withDropdown = [&](const QString& where, QQuickItem* combo) {
            QMetaObject::invokeMethod(combo, "openPopup");
            auto* popup = qobject_cast<QQuickItem*>(combo->property("popup").value<QObject*>());
            if (popup == nullptr) {
                return QStringLiteral("no list opened on ") + where;
            }
            // The list unfolds; its rows are made once there is room for them.
            QQuickItem* list = findNamed(popup, QStringLiteral("dropDown"));
            const bool unfolded = list != nullptr && QTest::qWaitFor([&] {
                                      return qFuzzyCompare(list->height(), popup->property("dropDownHeight").toReal());
                                  });
            const QString result = unfolded ? check(where + QStringLiteral(", list open"))
                                            : QStringLiteral("a list on %1 did not unfold").arg(where);
            QMetaObject::invokeMethod(popup, "closePopup");
            if (!QTest::qWaitFor([&] { return !combo->property("isOpened").toBool(); })) {
                return QStringLiteral("a list on %1 did not close").arg(where);
            }
            return result;
        };

        QStringList problems;
        auto visit = [&](const QString& where, QQuickItem* page) {
            problems << check(where);
            QList<QQuickItem*> combos;
            collectComboBoxes(page, combos);
            for (QQuickItem* combo : qAsConst(combos)) {
                problems << withDropdown(where, combo);
            }
        };

        // Every page, with each of its combo boxes opened in turn. The timer page shows a running
        // task; a page with a to-do part is visited in both parts.
        QObject* taskModel = engine.rootContext()->contextProperty(QStringLiteral("taskModel")).value<QObject*>();
        QVERIFY(taskModel != nullptr);
        const int pageCount = pages->property("count").toInt();
        QVERIFY(pageCount >= 4);
        for (int index = 0; index < pageCount; ++index) {
            if (index == 1) {
                taskModel->setProperty("minutes", 25);
                bool started = false;
                QMetaObject::invokeMethod(taskModel, "start", Q_RETURN_ARG(bool, started));
                QVERIFY(started);
            }
            QMetaObject::invokeMethod(pages, "activateTab", Q_ARG(QVariant, index));
            QQuickItem* page = nullptr;
            QMetaObject::invokeMethod(pages, "itemAt", Q_RETURN_ARG(QQuickItem*, page), Q_ARG(int, index));
            QVERIFY(page != nullptr);
            visit(page->objectName(), page);
            if (page->metaObject()->indexOfMethod("showTodo()") >= 0) {
                QMetaObject::invokeMethod(page, "showTodo");
                visit(page->objectName() + QStringLiteral(", to-do part"), page);
            }
            if (index == 1) {
                QMetaObject::invokeMethod(taskModel, "cancel");
            }
        }

        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    app.shutdown();
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestTranslatedWindow)
#include "tst_translatedwindow.moc"
