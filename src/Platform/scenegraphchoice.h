#pragma once

#include <QString>

namespace Platform {

// Which Qt Quick scene graph to run on, decided once before the first window exists. A software
// OpenGL rasteriser costs more time and memory than Qt Quick's own software renderer, so OpenGL is
// kept only where a real GPU draws.
class SceneGraphChoice {
public:
    enum class Backend { Default, Software };

    // Whether an OpenGL renderer string names a software rasteriser.
    static bool isSoftwareRenderer(const QString& glRenderer);
    // The decision for what was found: a user's QT_QUICK_BACKEND wins, no GPU device means no
    // probe, and a probed renderer decides the rest (an empty one means no usable OpenGL).
    static Backend decide(bool userChoice, bool hasGpuDevice, const QString& glRenderer);

    // Looks at the machine, sets the backend and logs the choice. Call after the application
    // object is built and before any window is created.
    static void apply();

private:
    static void keepWidgetsRaster();
    static bool hasGpuDevice();
    // GL_RENDERER of one offscreen context, empty without OpenGL.
    static QString probeRenderer();
};

} // namespace Platform
