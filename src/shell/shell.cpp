#include "shell/shell.h"

#include "platform/engine.h"
#include "shell/frame_stats.h"
#include "shell/texture_cache.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick3D/qquick3dobject.h>

namespace {

template <class T> T* Child(QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

Shell::Shell(platform::Engine& engine, QQmlApplicationEngine& qml, const TextureCache& textures)
    : engine_(engine) {
    window_ = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    Q_ASSERT(window_);
    // We ship no file-selector variants, and the selector the application engine installs
    // probes the resources for them on every URL: a third of the cost of making a button.
    for (QQmlAbstractUrlInterceptor* interceptor : qml.urlInterceptors())
        qml.removeUrlInterceptor(interceptor);
    auto* world = Child<QQuick3DObject>(window_, "world");
    sceneMirror_ = std::make_unique<SceneMirror>(qml, world, Child<QObject>(window_, "camera"),
                                                 Child<QObject>(window_, "light"), textures);
    environment_ = Child<QObject>(window_, "environment");
    uiMirror_ = std::make_unique<UiMirror>(qml, Child<QQuickItem>(window_, "uiRoot"));
    connect(window_, &QQuickWindow::frameSwapped, this, &Shell::FirstFrameSwapped,
            Qt::QueuedConnection);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &Shell::Tick);
}

Shell::~Shell() = default;

// The first screen is up: the table's looks are prepared behind it.
void Shell::FirstFrameSwapped() {
    disconnect(window_, &QQuickWindow::frameSwapped, this, &Shell::FirstFrameSwapped);
    sceneMirror_->WarmUp();
    firstFrameShown_ = true;
    window_->update();
}

void Shell::StartTicking() {
    sinceFrame_.start();
    timer_.start();
}

void Shell::Tick() {
    // Clamped, so a stall (a debugger, a slow first frame) does not leap the clock.
    const float dt = qMin(sinceFrame_.restart() / 1000.0f, 0.1f);
    RunFrame(dt);
}

void Shell::RunFrame(float dt) {
    if (stats_)
        stats_->FrameStarted(engine_.screenIndex(), ScreenSerial());
    const QSize size = window_->size();
    if (size != engine_.viewport())
        engine_.SetViewport(size);
    engine_.Frame(dt);
    if (stats_)
        stats_->TickDone();
    const bool redraw = Sync();
    // Only in frames that change nothing, so that it never delays what the player sees.
    if (!redraw && firstFrameShown_)
        uiMirror_->Prefill(kPrefillMs);
    if (stats_)
        stats_->FrameDone(engine_.screenIndex(), ScreenSerial(), redraw);
    emit frameDone();
}

quint64 Shell::ScreenSerial() const {
    return engine_.screen() ? engine_.screen()->serial : 0;
}

bool Shell::Sync() {
    // A screen switched to at the end of this frame has not run: its behaviours have not
    // started, so it is shown once its first frame has run, and drawn only then.
    if (!engine_.screen() || engine_.screenFrames() == 0)
        return false;
    if (engine_.screen()->serial != shownScreen_) {
        shownScreen_ = engine_.screen()->serial;
        sceneMirror_->Invalidate();
        uiMirror_->Clear();
        environment_->setProperty("clearColor", engine_.screen()->background);
    }
    const bool scene = sceneMirror_->Sync(engine_.scene());
    const bool ui = uiMirror_->Sync(engine_.ui());
    if (scene || ui)
        window_->update();
    return scene || ui;
}

void Shell::touch(qreal x, qreal y) {
    const QPointF pixel(x, window_->height() - y);
    engine_.Post([this, pixel] { engine_.scene().TouchAt(pixel); });
}

bool Shell::SaveScreenshot(const QString& file) {
    const QImage image = window_->grabWindow();
    return !image.isNull() && image.save(file);
}
