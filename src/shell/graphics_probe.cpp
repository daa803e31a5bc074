#include "shell/graphics_probe.h"

#include <QGuiApplication>
#include <QOpenGLContext>

GraphicsProbe::GraphicsProbe() {
    // Measured on X11 only; elsewhere the window asks as it always does.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        thread_ = std::thread([] { QOpenGLContext::supportsThreadedOpenGL(); });
}

GraphicsProbe::~GraphicsProbe() {
    Wait();
}

void GraphicsProbe::Wait() {
    if (thread_.joinable())
        thread_.join();
}
