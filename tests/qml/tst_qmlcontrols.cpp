// Runs the QML tests of the controls and the setup page against the real theme colours and the
// program's QML types. Everything else the controls read from the main window is stood in by the
// test files themselves.
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

#include "Common/limits.h"
#include "Models/colorsmodel.h"
#include "QMLExtensions/qmltypes.h"
#include "temporarydataroot.h"

class ControlsSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        QMLExtensions::registerQmlTypes();
        Common::Limits::registerQmlSingleton();
        engine->rootContext()->setContextProperty(QStringLiteral("uiColors"), &m_colors);
    }

private:
    TestSupport::TemporaryDataRoot m_dataRoot;
    Models::ColorsModel m_colors;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qmlcontrols, ControlsSetup)

#include "tst_qmlcontrols.moc"
