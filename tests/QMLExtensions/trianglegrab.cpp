// Shows a down arrow on white in a real window and saves what was drawn, so that a test can look
// at the pixels under each scene graph. Prints the graphics API that drew it.
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <iostream>

#include "QMLExtensions/triangleelement.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: trianglegrab OUT.png" << std::endl;
        return 2;
    }
    qmlRegisterType<QMLExtensions::TriangleElement>("Kestrova", 1, 0, "TriangleElement");

    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick 2.9
        import QtQuick.Window 2.2
        import Kestrova 1.0
        Window {
            width: 60; height: 40; visible: true; color: "white"
            TriangleElement { x: 10; y: 10; width: 40; height: 20; isFlipped: true; color: "#0078dc" }
        }
    )");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window == nullptr) {
        return 1;
    }

    int status = 1;
    bool grabbed = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&]() {
        QTimer::singleShot(0, &app, [&]() {
            if (grabbed) {
                return;
            }
            grabbed = true;
            const QImage image = window->grabWindow();
            status = image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
            const auto api = window->rendererInterface()->graphicsApi();
            std::cout << (api == QSGRendererInterface::Software ? "software" : "opengl") << std::endl;
            app.quit();
        });
    });
    app.exec();
    return status;
}
