#include "Platform/scenegraphchoice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace Platform {

bool SceneGraphChoice::isSoftwareRenderer(const QString& glRenderer) {
    static const char* const rasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (const char* name : rasterisers) {
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

SceneGraphChoice::Backend SceneGraphChoice::decide(bool userChoice, bool hasGpuDevice, const QString& glRenderer) {
    if (userChoice) {
        return Backend::Default;
    }
    if (!hasGpuDevice || glRenderer.isEmpty() || isSoftwareRenderer(glRenderer)) {
        return Backend::Software;
    }
    return Backend::Default;
}

void SceneGraphChoice::apply() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE")) {
        const QString backend = qEnvironmentVariable("QT_QUICK_BACKEND", qEnvironmentVariable("QMLSCENE_DEVICE"));
        qInfo() << "Scene graph chosen by the user:" << backend;
        if (backend == QLatin1String("software")) {
            keepWidgetsRaster();
        }
        return;
    }
    // Without a GPU device OpenGL can only be a rasteriser; loading it just to ask would cost what
    // the choice saves.
    const bool gpu = hasGpuDevice();
    const QString renderer = gpu ? probeRenderer() : QString();
    if (decide(false, gpu, renderer) == Backend::Software) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        keepWidgetsRaster();
        if (gpu) {
            qInfo() << "Scene graph: software; OpenGL renders with" << renderer;
        } else {
            qInfo() << "Scene graph: software; no GPU device";
        }
    } else {
        qInfo() << "Scene graph: OpenGL on" << renderer;
    }
}

void SceneGraphChoice::keepWidgetsRaster() {
    // Otherwise the xcb platform gives every widget window (a tray balloon, a menu, a dialog) an
    // OpenGL-capable visual, which loads the GL driver and its LLVM for windows that never use it.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
}

bool SceneGraphChoice::hasGpuDevice() {
    const QStringList renderNodes = QDir(QStringLiteral("/dev/dri")).entryList({"renderD*", "card*"}, QDir::System);
    return !renderNodes.isEmpty() || QFile::exists(QStringLiteral("/dev/nvidiactl"));
}

QString SceneGraphChoice::probeRenderer() {
    QOpenGLContext context;
    if (!context.create()) {
        return QString();
    }
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) {
        return QString();
    }
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name);
    context.doneCurrent();
    return renderer;
}

} // namespace Platform
