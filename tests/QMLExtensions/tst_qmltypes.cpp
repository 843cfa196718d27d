/*
 * Registers the QML types once and then loads small inline documents that use them. One test
 * builds a tree and reads the objects back through properties of its root; the other checks that a
 * type offered for its enum values cannot be created.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

#include "Common/recordcategory.h"
#include "QMLExtensions/qmltypes.h"
#include "QMLExtensions/radialbar.h"
#include "QMLExtensions/triangleelement.h"

class TestQmlTypes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typesUsableFromQml();
    void categoryCannotBeCreated();
};

void TestQmlTypes::initTestCase() {
    // Registration holds for the whole process, so it is done once, before the tests, and both of
    // their engines see the types.
    QMLExtensions::registerQmlTypes();
}

void TestQmlTypes::typesUsableFromQml() {
    // An unknown name would give an id that differs from the enum's, so this fails if the name is
    // missing or bound to another type.
    QCOMPARE(QMetaType::type("CategoryID"), qMetaTypeId<Common::RecordCategory::CategoryID>());

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The ids of the children cannot be read as properties from C++; the aliases on the root make
    // the two objects reachable.
    component.setData(R"(
        import QtQuick 2.9
        import Kestrova 1.0
        Item {
            property int todo: UICategory.Todo
            property alias dial: dial
            property alias arrow: arrow
            RadialBar { id: dial; dialType: RadialBar.FullDial; value: 25 }
            TriangleElement { id: arrow; isFlipped: true; color: "#0078dc" }
        }
    )",
                      QUrl());
    // Declared after the engine, so the objects are deleted before the engine they live in.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root != nullptr, qPrintable(component.errorString()));
    QCOMPARE(root->property("todo").toInt(), int(Common::RecordCategory::Todo));

    auto* dial = qvariant_cast<RadialBar*>(root->property("dial"));
    QVERIFY(dial != nullptr);
    QCOMPARE(dial->getDialType(), RadialBar::FullDial);
    QCOMPARE(dial->getValue(), 25.0);
    auto* arrow = qvariant_cast<QMLExtensions::TriangleElement*>(root->property("arrow"));
    QVERIFY(arrow != nullptr);
    QVERIFY(arrow->getIsFlipped());
    QCOMPARE(arrow->getColor(), QColor("#0078dc"));
}

void TestQmlTypes::categoryCannotBeCreated() {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Kestrova 1.0\nUICategory {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object == nullptr);
    // A null object could also come from a failed import or a syntax error; the text shows that
    // the type itself refused.
    QVERIFY2(component.errorString().contains(QLatin1String("Cannot create UICategory in Qml")),
             qPrintable(component.errorString()));
}

QTEST_MAIN(TestQmlTypes)
#include "tst_qmltypes.moc"
