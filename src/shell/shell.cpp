#include "shell/shell.h"

#include "platform/engine.h"
#include "shell/flat_scene.h"
#include "shell/flat_scene_item.h"
#include "shell/frame_pacer.h"
#include "shell/frame_stats.h"
#include "shell/page_release.h"
#include "shell/texture_cache.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick3D/qquick3dobject.h>

namespace {

template <class T> T* Child(QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

const QUrl kScene3d(QStringLiteral("qrc:/qt/qml/Solotable/qml/Scene3d.qml"));

} // namespace

Shell::Shell(platform::Engine& engine, QQmlApplicationEngine& qml, const TextureCache& textures)
    : engine_(engine), qml_(qml), textures_(textures) {
    window_ = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    Q_ASSERT(window_);
    // We ship no file-selector variants, and the selector the application engine installs
    // probes the resources for them on every URL: a third of the cost of making a button.
    for (QQmlAbstractUrlInterceptor* interceptor : qml.urlInterceptors())
        qml.removeUrlInterceptor(interceptor);
    qml.setIncubationController(window_->incubationController());
    sceneHost_ = Child<QQuickItem>(window_, "sceneHost");
    flatScene_ = new FlatSceneItem(
        sceneHost_, [&textures](const QString& texture) { return textures.Image(texture); });
    flatScene_->setZ(1);
    flatScene_->setVisible(false);
    uiMirror_ = std::make_unique<UiMirror>(qml, Child<QQuickItem>(window_, "uiRoot"));
    connect(window_, &QQuickWindow::frameSwapped, this, &Shell::FirstFrameSwapped,
            Qt::QueuedConnection);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &Shell::Tick);
}

Shell::~Shell() {
    // A view made but not yet set up has no owner but the incubator, which lets it go.
    if (incubator_ && incubator_->isReady() && !view3d_)
        delete incubator_->object();
    if (incubator_)
        incubator_->clear();
    sceneMirror_.reset();
}

// The first screen is up: the 3D view is made behind it.
void Shell::FirstFrameSwapped() {
    // Queued: the window may have swapped again before the first call ran.
    if (firstFrameShown_)
        return;
    disconnect(window_, &QQuickWindow::frameSwapped, this, &Shell::FirstFrameSwapped);
    firstFrameShown_ = true;
    // Made now, after the frame statistics began to watch the swaps.
    pacer_ = new FramePacer(window_);
    Begin3d();
    Redraw();
    emit firstFrameShown();
}

// Compiled on the QML engine's loader thread, then made a piece per idle moment.
void Shell::Begin3d() {
    if (view3dComponent_)
        return;
    view3dComponent_ = new QQmlComponent(&qml_, this);
    connect(view3dComponent_, &QQmlComponent::statusChanged, this, [this] {
        if (view3dComponent_->isError())
            qWarning().noquote() << view3dComponent_->errorString();
        if (!view3dComponent_->isReady() || incubator_)
            return;
        incubator_ = std::make_unique<QQmlIncubator>(QQmlIncubator::Asynchronous);
        view3dComponent_->create(*incubator_, qml_.rootContext());
    });
    view3dComponent_->loadUrl(kScene3d, QQmlComponent::Asynchronous);
}

// For a screen that shows 3D now: whatever of the view is still to be made is made at once.
void Shell::Finish3d() {
    if (sceneMirror_)
        return;
    if (!view3dComponent_ || view3dComponent_->isLoading()) {
        delete view3dComponent_;
        view3dComponent_ =
            new QQmlComponent(&qml_, kScene3d, QQmlComponent::PreferSynchronous, this);
    }
    if (!incubator_) {
        if (view3dComponent_->isError())
            qWarning().noquote() << view3dComponent_->errorString();
        incubator_ = std::make_unique<QQmlIncubator>(QQmlIncubator::Synchronous);
        view3dComponent_->create(*incubator_, qml_.rootContext());
    }
    incubator_->forceCompletion();
}

void Shell::Set3dUp(QObject* view) {
    view3d_ = view;
    // Owned by the window, as if it were written in Main.qml: the script engine must not
    // collect it, and it goes with the window, after the render thread has stopped.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(sceneHost_);
    auto* world = Child<QQuick3DObject>(view, "world");
    sceneMirror_ = std::make_unique<SceneMirror>(qml_, world, Child<QObject>(view, "camera"),
                                                 Child<QObject>(view, "light"));
    environment_ = Child<QObject>(view, "environment");
    SetClearColor();
}

// In the window, even hidden, the view's scene is synced every frame and its renderer set
// up: that waits until it is to draw.
void Shell::Place3d() {
    auto* view = qobject_cast<QQuickItem*>(view3d_);
    if (view && !view->parentItem())
        view->setParentItem(sceneHost_);
}

// Under a flat scene the 3D view, while it draws the looks ahead, shows the flat one's
// backdrop, so that it cannot be told from the window behind it.
void Shell::SetClearColor() {
    if (!environment_ || !engine_.screen())
        return;
    environment_->setProperty("clearColor",
                              showing3d_ ? engine_.screen()->background : flatScene_->backdrop());
}

bool Shell::WarmUpStep() {
    if (warmedUp_ || !sceneMirror_)
        return false;
    if (!warmUpBegun_) {
        warmUpBegun_ = true;
        Place3d();
    }
    if (sceneMirror_->WarmUpStep())
        return true;
    warmedUp_ = true;
    if (stats_)
        stats_->SceneReady();
    emit sceneReadied();
    return false;
}

void Shell::Redraw() {
    if (pacer_)
        pacer_->OwnFrame();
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
    // A screen switched to at the end of this frame shows after its first frame: that one
    // runs at once instead of a tick later.
    // (A new interval restarts the timer, so it is set only when it changes.)
    const int interval = engine_.screenFrames() == 0 ? 0 : kTickMs;
    if (timer_.interval() != interval)
        timer_.setInterval(interval);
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
    if (incubator_ && incubator_->isReady() && !sceneMirror_)
        Set3dUp(incubator_->object());
    bool redraw = Sync();
    quietFrames_ = redraw ? 0 : quietFrames_ + 1;
    // Only in frames that change nothing, so that it never delays what the player sees.
    if (!redraw && firstFrameShown_) {
        redraw = quietFrames_ > kQuietFrames && WarmUpStep();
        if (redraw)
            Redraw();
        else {
            const bool prefilled = uiMirror_->Prefill(kPrefillMs);
            if (++idleFrames_ % kReleaseFrames == 0)
                textures_.ReleaseUploaded();
            // Once a stretch of idle frames: an idle window is not to read its memory map
            // and give its fonts' pages back several times a second, each text laid out
            // after that reading them in again.
            if (++idleRun_ == kReleaseFrames) {
                PageRelease::FreeHeap();
                PageRelease::FontFiles();
            } else if (idleRun_ > kReleaseFrames && prefilled && uiMirror_->warmingTexts() &&
                       !uiMirror_->WarmTextsStep(kPrefillMs)) {
                // What it measured stays in the fonts; the pages of the font files it read
                // (8 MiB) go back at once, not at the next stretch of idle frames.
                PageRelease::FontFiles();
            }
        }
    }
    if (redraw)
        idleRun_ = 0;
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
    const bool switched = engine_.screen()->serial != shownScreen_;
    if (switched) {
        shownScreen_ = engine_.screen()->serial;
        uiMirror_->Clear();
    }
    const bool scene = SyncScene(switched);
    const bool ui = uiMirror_->Sync(engine_.ui());
    if (scene || ui)
        Redraw();
    return scene || ui;
}

// A scene of flat colours is painted in 2D; one with card faces too until the 3D view is
// ready to draw it, then in the 3D view, from the frame it is ready.
bool Shell::SyncScene(bool switched) {
    const platform::Scene& scene = engine_.scene();
    // Looked at on a switch and while flat; a screen drawn in 3D stays so until the next
    // switch, and its frames are spared a walk through the scene.
    const bool flat = !flatIn3d_ && (switched || !showing3d_) && FlatScene::Drawable(scene) &&
                      (!sceneReady() || !FlatScene::Textured(scene));
    if (!flat)
        Finish3d();
    if (incubator_ && incubator_->isReady() && !sceneMirror_)
        Set3dUp(incubator_->object());
    bool changed = false;
    if (switched) {
        flatVersion_ = ~0ull;
        changed = true;
    }
    if (flat != !showing3d_ || switched) {
        showing3d_ = !flat;
        flatScene_->setVisible(flat);
        // What it painted would stay in memory behind the 3D view.
        if (!flat)
            flatScene_->Clear();
        SetClearColor();
        changed = true;
    }
    if (showing3d_)
        Place3d();
    if (auto* view = qobject_cast<QQuickItem*>(view3d_))
        view->setVisible(showing3d_ || (warmUpBegun_ && !warmedUp_));
    if (flat) {
        // The camera's viewport follows the window without changing the scene's version.
        if (scene.version() == flatVersion_ && window_->size() == flatSize_)
            return changed;
        flatVersion_ = scene.version();
        flatSize_ = window_->size();
        const bool shown = flatScene_->Show(FlatScene::Faces(scene), engine_.screen()->background,
                                            window_->size());
        SetClearColor();
        return shown || changed;
    }
    // Without a 3D view (its module failed to load, with a warning) the table shows its UI.
    if (!sceneMirror_)
        return changed;
    // The mirror shows nothing of a flat screen, so the looks it draws ahead go on behind
    // one; the first screen it shows ends them.
    if (mirroredScreen_ != shownScreen_) {
        sceneMirror_->Invalidate();
        mirroredScreen_ = shownScreen_;
    }
    return sceneMirror_->Sync(scene) || changed;
}

void Shell::touch(qreal x, qreal y) {
    const QPointF pixel(x, window_->height() - y);
    engine_.Post([this, pixel] { engine_.scene().TouchAt(pixel); });
}

bool Shell::SaveScreenshot(const QString& file) {
    const QImage image = window_->grabWindow();
    return !image.isNull() && image.save(file);
}
