#pragma once

#include "shell/scene_mirror.h"
#include "shell/ui_mirror.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

class FlatSceneItem;
class FramePacer;
class FrameStats;
class QQmlApplicationEngine;
class QQmlComponent;
class QQmlIncubator;
class QQuickWindow;
class TextureCache;
namespace platform {
class Engine;
struct Screen;
} // namespace platform

// Runs the frame loop in the window: a steady 60 Hz tick drives the engine, the mirrors
// follow, and the window redraws only when they changed.
class Shell : public QObject {
    Q_OBJECT
public:
    // The tick's interval in milliseconds, about 60 Hz.
    static constexpr int kTickMs = 16;
    // What an idle frame may spend on spare items for the screens to come.
    static constexpr int kPrefillMs = 3;
    // How often idle frames let go of the card faces' bytes that uploads read since
    // (TextureCache::ReleaseUploaded): a few times a second, for a few microseconds.
    static constexpr quint64 kReleaseFrames = 8;
    // Frames in which nothing changed before the 3D view's looks are drawn ahead: on a
    // software renderer its first frame takes the render thread 150 ms, and the player's
    // next frames (the table after an early "OK") must not wait behind it.
    static constexpr int kQuietFrames = 6;

    Shell(platform::Engine& engine, QQmlApplicationEngine& qml, const TextureCache& textures);
    ~Shell() override;

    QQuickWindow* window() const { return window_; }
    UiMirror& uiMirror() { return *uiMirror_; }
    platform::Engine& engine() const { return engine_; }

    // Measures every frame from now on (--stats); nullptr stops it.
    void SetStats(FrameStats* stats) { stats_ = stats; }

    void StartTicking();
    void StopTicking() { timer_.stop(); }
    // One frame of the engine and the mirrors after it.
    void RunFrame(float dt);
    // Renders the window and writes it to file; returns whether that worked.
    bool SaveScreenshot(const QString& file);

    // A press and release on the 3D area at window coordinates (origin top left).
    Q_INVOKABLE void touch(qreal x, qreal y);
    // Draws flat scenes in the 3D view too, as they were before the flat drawing: the
    // reference it is compared with.
    void DrawFlatScenesIn3d(bool in3d) { flatIn3d_ = in3d; }
    // Whether the 3D view is made and has drawn every card look once.
    bool sceneReady() const { return sceneMirror_ && warmedUp_; }
    // Whether the screen's scene is painted in 2D (FlatScene), not in the 3D view.
    bool showsFlat() const { return !showing3d_; }

signals:
    void frameDone();
    // The first screen reached the screen: what it did not need can be done now.
    void firstFrameShown();
    void sceneReadied();

private:
    void Tick();
    void FirstFrameSwapped();
    // Returns whether the window has to redraw.
    bool Sync();
    bool SyncScene(bool switched);
    void Redraw();
    // The 3D view is made in the background once the first screen shows; a screen that
    // needs it before then waits for it.
    void Begin3d();
    void Finish3d();
    void Set3dUp(QObject* view);
    void Place3d();
    void SetClearColor();
    // One card look drawn per idle frame; returns whether one was.
    bool WarmUpStep();
    quint64 ScreenSerial() const;

    platform::Engine& engine_;
    QQuickWindow* window_ = nullptr;
    QQmlApplicationEngine& qml_;
    const TextureCache& textures_;
    QQuickItem* sceneHost_ = nullptr;
    FlatSceneItem* flatScene_ = nullptr;
    FramePacer* pacer_ = nullptr;
    quint64 flatVersion_ = ~0ull;
    QSize flatSize_;
    QQmlComponent* view3dComponent_ = nullptr;
    std::unique_ptr<QQmlIncubator> incubator_;
    QObject* view3d_ = nullptr;
    bool warmedUp_ = false;
    bool warmUpBegun_ = false;
    int quietFrames_ = 0;
    bool showing3d_ = false;
    bool flatIn3d_ = false;
    std::unique_ptr<SceneMirror> sceneMirror_;
    std::unique_ptr<UiMirror> uiMirror_;
    QObject* environment_ = nullptr;
    quint64 shownScreen_ = 0;
    quint64 mirroredScreen_ = 0;
    bool firstFrameShown_ = false;
    quint64 idleFrames_ = 0;
    // Idle frames since the last one that drew.
    quint64 idleRun_ = 0;
    QTimer timer_;
    QElapsedTimer sinceFrame_;
    FrameStats* stats_ = nullptr;
};
