#pragma once

#include "script/card_path.h"
#include "script/script_command.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {
class Engine;
class Node;
} // namespace platform

namespace script {

class ScriptDriver;

// Carries parsed commands out on a driver with the script timing rules. The caller has
// built screen 0 and run its first frame, as the app does at start.
class ScriptRunner {
public:
    // The face node a card path names, or nullptr when there is no such card.
    using CardResolver = std::function<platform::Node*(const CardPath&)>;
    using Output = std::function<void(const QByteArray&)>;

    static constexpr double kFrameSeconds = 1.0 / 60;

    // Dumps without a file go to standard output.
    explicit ScriptRunner(ScriptDriver& driver);

    void SetCardResolver(CardResolver resolver) { resolver_ = std::move(resolver); }
    void SetStandardOutput(Output output) { output_ = std::move(output); }

    // Why a finger could not touch the face's centre (off the screen, or under a drawn
    // control or panel, which would take the touch); empty when it can.
    static QString Unreachable(const platform::Engine& engine, const platform::Node& face);

    // Stops at the first line that cannot be carried out: ScriptError "line N: ...".
    void Run(const std::vector<ScriptCommand>& commands);

private:
    void Execute(const ScriptCommand& command);
    void Screen(const QStringList& args);
    void Click(const QStringList& args);
    void Toggle(const QStringList& args);
    void Choose(const QStringList& args);
    void Type(const QStringList& args);
    void Scroll(const QStringList& args);
    void Touch(const QStringList& args);
    void Tap(const QStringList& args);
    void Wait(const QStringList& args);
    void Frame(const QStringList& args);
    void Dump(const QStringList& args);
    void Resize(const QStringList& args);
    void Screenshot(const QStringList& args);

    // The frame an action is delivered in, and when it switched screens, the new screen's
    // first two frames.
    void RunActionFrame();

    ScriptDriver& driver_;
    CardResolver resolver_;
    Output output_;
};

} // namespace script
