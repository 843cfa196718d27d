// The main window in each shipped language, with the real models: it loads without QML warnings and
// every text on every page, in every opened drop-down and action menu, and the dial's time, fits
// where it is drawn. Registered a second time at twice the scale.
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/filteredtaskslistmodel.h"
#include "Platform/translation.h"
#include "QMLExtensions/radialbar.h"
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
    QRectF area = item->clip() ? visibleArea.intersected(box) : visibleArea;
    if (item->inherits("QQuickFlickable") && !item->inherits("QQuickItemView") && item->clip()) {
        // What scrolls into view is not cut: the area reaches over the whole content height.
        const qreal contentHeight = std::max(item->property("contentHeight").toReal(), box.height());
        const QRectF scrolled(box.x(), box.y() - item->property("contentY").toReal(), box.width(), contentHeight);
        area = QRectF(QPointF(std::max(visibleArea.left(), box.left()), scrolled.top()),
                      QPointF(std::min(visibleArea.right(), box.right()), scrolled.bottom()));
    }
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

// Scrolls the page that holds `item` so that a user could open it.
void scrollIntoView(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable") && !up->inherits("QQuickItemView")) {
            auto* content = qvariant_cast<QQuickItem*>(up->property("contentItem"));
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal most = std::max(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::min(std::max(0.0, top - up->height() / 2), most));
            return;
        }
    }
}

// The action menus (the dots of a row) below item: the host of each menu's list.
void collectMenus(QQuickItem* item, QList<QQuickItem*>& found) {
    if (!item->isVisible()) {
        return;
    }
    if (item->metaObject()->indexOfSignal("dotsClicked()") >= 0) {
        const auto children = item->childItems();
        for (QQuickItem* child : children) {
            if (child->metaObject()->indexOfMethod("openPopup()") >= 0) {
                found.append(child);
            }
        }
        return;
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        collectMenus(child, found);
    }
}

// Paints the dial's text alone and says where it reaches past the inner disc of the ring. The text's
// size is in points: on a desktop set to larger fonts (more dots per inch) the item paints into an
// image of that density, and the same time is wider.
QString dialTextOutsideRing(RadialBar* dial, qreal pixelRatio, int dotsPerInch) {
    const QColor ring = dial->getForegroundColor();
    const QColor progress = dial->getProgressColor();
    const QColor disc = dial->getBackgroundColor();
    dial->setForegroundColor(Qt::transparent);
    dial->setProgressColor(Qt::transparent);
    dial->setBackgroundColor(Qt::transparent);
    const qreal side = std::min(dial->width(), dial->height());
    QImage image(QSize(qCeil(side * pixelRatio), qCeil(side * pixelRatio)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    dial->paint(&painter);
    painter.end();
    dial->setForegroundColor(ring);
    dial->setProgressColor(progress);
    dial->setBackgroundColor(disc);

    const qreal radius = (side / 2 - 2 * (dial->getDialWidth() / 2)) * pixelRatio;
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    qreal farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                farthest = std::max(farthest, QLineF(centre, QPointF(x + 0.5, y + 0.5)).length());
            }
        }
    }
    if (farthest == 0) {
        return QStringLiteral("the dial shows no time");
    }
    if (farthest >= radius) {
        return QStringLiteral("at %1 dpi the dial's \"%2\" reaches %3 px from the centre, the ring starts at %4 px")
            .arg(dotsPerInch)
            .arg(dial->getSuffixText())
            .arg(farthest / pixelRatio)
            .arg(radius / pixelRatio);
    }
    return QString();
}

// A month of work with a large total, so the statistics rows show their longest durations.
bool writeHistory(const QString& archive, const QDateTime& now) {
    QByteArray lines;
    for (int day = 1; day <= 6; ++day) {
        // Six times 22 h 05 min 10 s: 132 h 31 min in all.
        const QJsonObject record{{"description", QStringLiteral("Answer e-mails")},
                                 {"start_time", now.addDays(-day).toString(Qt::ISODate)},
                                 {"time_spent", 79510000}};
        lines += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    }
    const QJsonObject other{{"description", QStringLiteral("Überprüfung der Grüße")},
                            {"start_time", now.addDays(-2).addSecs(3600).toString(Qt::ISODate)},
                            {"time_spent", 3 * 3600000}};
    lines += QJsonDocument(other).toJson(QJsonDocument::Compact) + '\n';
    return TestSupport::writeFile(archive, lines);
}

// The texts of drop-down rows (their source comment is "select") half as long again, as a wordier
// language would have them, so that a row menu must grow past the width its page asks for.
class WordierCaptions : public QTranslator {
public:
    explicit WordierCaptions(const QTranslator& language) : m_language(language) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        if (qstrcmp(disambiguation, "select") != 0) {
            return QString();
        }
        QString text = m_language.translate(context, sourceText, disambiguation, n);
        if (text.isEmpty()) {
            text = QString::fromUtf8(sourceText);
        }
        return text + QLatin1Char(' ') + text.left((text.size() + 1) / 2);
    }

private:
    const QTranslator& m_language;
};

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
    // Only the row menus are checked, with captions longer than any shipped language has.
    QTest::addColumn<bool>("wordierMenus");
    QTest::newRow("German") << "de"
                            << "Einstellungen" << false;
    QTest::newRow("French") << "fr"
                            << "Paramètres" << false;
    QTest::newRow("Spanish") << "es"
                             << "Configuración" << false;
    QTest::newRow("German, wordier row menus") << "de"
                                               << "Einstellungen" << true;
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
    QFETCH(bool, wordierMenus);

    QTranslator translator;
    QVERIFY(Platform::installTranslation(translator, QLocale(language)));
    WordierCaptions wordier(translator);
    if (wordierMenus) {
        QCoreApplication::installTranslator(&wordier);
    }
    // The translation is really in use: the settings tab button's name is in the language.
    QCOMPARE(QCoreApplication::translate("main", "Settings"), settingsTitle);

    TestSupport::TemporaryDataRoot dataRoot;
    Common::SystemEnvironment environment({QStringLiteral("kestrova"), QStringLiteral("--in-memory")});
    environment.ensureSystemDirectoryExists();
    Services::DevNullNotificationService notifications;
    TestSupport::FakeClock clock;
    QVERIFY(writeHistory(environment.path({QStringLiteral("history"), QStringLiteral("archive.jsonl")}),
                         clock.currentDateTime()));
    // No session bus and no web API: neither the desktop's colour scheme nor the network reaches in.
    KestrovaApp app(environment, notifications, clock, QDBusConnection(QString()), QString());
    app.initialize();
    // The Statistics page shows today against the longest goal.
    app.getSettings().setDailyFocusGoalMinutes(12 * 60);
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
        app.setupWindow(window);
        // A finished to-do item and an open one, so both lists have rows with action menus.
        auto* view = qobject_cast<Models::FilteredTasksListModel*>(
            engine.rootContext()->contextProperty(QStringLiteral("tasksList")).value<QObject*>());
        QVERIFY(view != nullptr);
        view->setCategory(Common::RecordCategory::Todo);
        view->addTodoTask(QStringLiteral("Buy stamps"));
        view->addTodoTask(QStringLiteral("Fix the bike"));
        QVERIFY(view->markDone(0));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = window->contentItem();
        QQuickItem* pages = findNamed(root, QStringLiteral("mainTabView"));
        QVERIFY(pages != nullptr);

        auto check = [&](const QString& where, QQuickItem* part) {
            QStringList cut;
            collectCutTexts(part, QRectF(0, 0, window->width(), window->height()), cut);
            return cut.isEmpty() ? QString() : where + QStringLiteral(": ") + cut.join(QStringLiteral("; "));
        };
        // `gone`: the list or its host went away before it could be checked.
        auto withDropdown = [&](const QString& where, QQuickItem* combo, bool& gone) {
            // A row's menu may go with its row while the event loop runs.
            const QPointer<QQuickItem> host(combo);
            scrollIntoView(combo);
            QMetaObject::invokeMethod(combo, "openPopup");
            const QPointer<QQuickItem> popup = qobject_cast<QQuickItem*>(combo->property("popup").value<QObject*>());
            if (popup.isNull()) {
                return QStringLiteral("no list opened on ") + where;
            }
            // The list unfolds; its rows are made once there is room for them.
            const QPointer<QQuickItem> list = findNamed(popup, QStringLiteral("dropDown"));
            const bool unfolded =
                list && QTest::qWaitFor([&] {
                    return !list || !popup || qFuzzyCompare(list->height(), popup->property("dropDownHeight").toReal());
                });
            gone = !host || !popup || !list;
            if (gone) {
                return QString();
            }
            const QString result =
                unfolded ? check(where + QStringLiteral(", list open"), wordierMenus ? popup.data() : root)
                         : QStringLiteral("a list on %1 did not unfold").arg(where);
            QMetaObject::invokeMethod(popup, "closePopup");
            if (!QTest::qWaitFor([&] { return !host || !host->property("isOpened").toBool(); })) {
                return QStringLiteral("a list on %1 did not close").arg(where);
            }
            return result;
        };

        QStringList problems;
        int menus = 0;
        auto visit = [&](const QString& where, QQuickItem* page) {
            if (!wordierMenus) {
                problems << check(where, root);
            }
            // A list that makes its rows anew takes their menus along: those are looked up again.
            bool someGone = true;
            for (int round = 0; round < 5 && someGone; ++round) {
                someGone = false;
                QList<QQuickItem*> combos;
                if (!wordierMenus && round == 0) {
                    collectComboBoxes(page, combos);
                }
                const int comboCount = combos.size();
                collectMenus(page, combos);
                if (round == 0) {
                    menus += combos.size() - comboCount;
                }
                const QList<QPointer<QQuickItem>> guarded(combos.cbegin(), combos.cend());
                for (const QPointer<QQuickItem>& combo : guarded) {
                    bool gone = !combo;
                    if (!gone) {
                        problems << withDropdown(where, combo, gone);
                    }
                    someGone = someGone || gone;
                }
            }
            if (someGone) {
                problems << QStringLiteral("the menus on %1 kept going away").arg(where);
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
                // The widest time the dial can show.
                taskModel->setProperty("hours", 23);
                taskModel->setProperty("minutes", 59);
                bool started = false;
                QMetaObject::invokeMethod(taskModel, "start", Q_RETURN_ARG(bool, started));
                QVERIFY(started);
            }
            QMetaObject::invokeMethod(pages, "activateTab", Q_ARG(QVariant, index));
            QQuickItem* page = nullptr;
            QMetaObject::invokeMethod(pages, "itemAt", Q_RETURN_ARG(QQuickItem*, page), Q_ARG(int, index));
            QVERIFY(page != nullptr);
            if (page->objectName() == QLatin1String("statisticsTab")) {
                // Both rows of "Most time", the longest duration first.
                QTRY_VERIFY(findNamed(page, QStringLiteral("topDescriptions")) != nullptr &&
                            findNamed(page, QStringLiteral("topDescriptions"))->property("count").toInt() == 2);
            }
            visit(page->objectName(), page);
            if (index == 1) {
                auto* dial = qobject_cast<RadialBar*>(findNamed(page, QStringLiteral("radialBar")));
                QVERIFY(dial != nullptr);
                QTRY_VERIFY2(dial->getSuffixText().startsWith(QLatin1String("23:")), qPrintable(dial->getSuffixText()));
                // The usual density and a font setting of 150 %, running and paused.
                for (bool paused : {false, true}) {
                    if (paused) {
                        QMetaObject::invokeMethod(taskModel, "togglePause");
                        QTRY_VERIFY(taskModel->property("paused").toBool());
                    }
                    for (int dotsPerInch : {96, 144}) {
                        problems << dialTextOutsideRing(dial, window->effectiveDevicePixelRatio(), dotsPerInch);
                    }
                }
            }
            if (page->metaObject()->indexOfMethod("showTodo()") >= 0) {
                QMetaObject::invokeMethod(page, "showTodo");
                visit(page->objectName() + QStringLiteral(", to-do part"), page);
            }
            if (index == 1) {
                QMetaObject::invokeMethod(taskModel, "cancel");
            }
        }

        // The rows of both task lists were there with their menus.
        QVERIFY2(menus >= 2, qPrintable(QString::number(menus)));
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    app.shutdown();
    QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    QCoreApplication::removeTranslator(&wordier);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestTranslatedWindow)
#include "tst_translatedwindow.moc"
