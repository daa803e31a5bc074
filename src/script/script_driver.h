#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

namespace platform {
class Engine;
class Node;
} // namespace platform

namespace script {

// What differs between the headless runner and the shell's --script: how a user's action
// reaches the program and how a frame is run. Each action is delivered at the start of
// the next frame; a target that is missing, hidden, or not a widget of the needed kind
// throws ScriptError (without a line: the runner adds it).
class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;

    virtual platform::Engine& engine() = 0;
    virtual bool quitRequested() const = 0;

    virtual void Click(const QString& path) = 0;
    virtual void Toggle(const QString& path, bool on) = 0;
    virtual void Choose(const QString& path, int index) = 0;
    virtual void Type(const QString& path, const QString& text) = 0;
    // Moves the view of the scrolling list at path dy canvas units further down (up when
    // negative), stopping at its ends; the model does not move.
    virtual void Scroll(const QString& path, double dy) = 0;
    virtual void Touch(platform::Node& face) = 0;
    // A screen pixel, origin lower left.
    virtual void Tap(const QPointF& pixel) = 0;
    // The window takes a new size, as a rotation or a split screen gives it.
    virtual void Resize(const QSize& pixels) = 0;
    // Saves what the window shows; without a window there is nothing to save.
    virtual void Screenshot(const QString& file) = 0;

    virtual void RunFrame(double dt) = 0;
};

} // namespace script
