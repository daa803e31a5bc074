#include "script/script_runner.h"

#include "journal/journal.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_element.h"
#include "script/script_driver.h"
#include "script/script_error.h"
#include "script/state_dump.h"
#include "script/table_card_resolver.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <cmath>
#include <cstdio>

namespace script {

namespace {

// A screen that keeps switching never settles; stop instead of hanging the run.
constexpr int kMaxSettleFrames = 600;

void WriteStandardOutput(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

ScriptRunner::ScriptRunner(ScriptDriver& driver)
    : driver_(driver), resolver_(&TableCardResolver::Resolve), output_(WriteStandardOutput) {}

void ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        try {
            Execute(command);
        } catch (const std::exception& error) {
            throw ScriptError(QStringLiteral("line %1: %2")
                                  .arg(command.line)
                                  .arg(QString::fromStdString(error.what())));
        }
    }
}

void ScriptRunner::Execute(const ScriptCommand& command) {
    using Handler = void (ScriptRunner::*)(const QStringList&);
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("screen"), &ScriptRunner::Screen},
        {QStringLiteral("click"), &ScriptRunner::Click},
        {QStringLiteral("toggle"), &ScriptRunner::Toggle},
        {QStringLiteral("choose"), &ScriptRunner::Choose},
        {QStringLiteral("type"), &ScriptRunner::Type},
        {QStringLiteral("scroll"), &ScriptRunner::Scroll},
        {QStringLiteral("touch"), &ScriptRunner::Touch},
        {QStringLiteral("tap"), &ScriptRunner::Tap},
        {QStringLiteral("wait"), &ScriptRunner::Wait},
        {QStringLiteral("frame"), &ScriptRunner::Frame},
        {QStringLiteral("dump"), &ScriptRunner::Dump},
        {QStringLiteral("resize"), &ScriptRunner::Resize},
        {QStringLiteral("screenshot"), &ScriptRunner::Screenshot},
    };
    // The app is gone once it quit; a later line could not be carried out by a user.
    if (driver_.quitRequested())
        throw ScriptError(QStringLiteral("the program has quit"));
    const Handler handler = handlers.value(command.verb);
    if (!handler)
        throw ScriptError(QStringLiteral("unknown command \"%1\"").arg(command.verb));
    (this->*handler)(command.args);
}

void ScriptRunner::Screen(const QStringList& args) {
    driver_.engine().LoadScreen(args[0].toInt());
    driver_.RunFrame(kFrameSeconds);
}

void ScriptRunner::Click(const QStringList& args) {
    driver_.Click(args[0]);
    RunActionFrame();
}

void ScriptRunner::Toggle(const QStringList& args) {
    driver_.Toggle(args[0], args[1] == u"on");
    RunActionFrame();
}

void ScriptRunner::Choose(const QStringList& args) {
    driver_.Choose(args[0], args[1].toInt());
    RunActionFrame();
}

void ScriptRunner::Type(const QStringList& args) {
    driver_.Type(args[0], args[1]);
    RunActionFrame();
}

void ScriptRunner::Scroll(const QStringList& args) {
    driver_.Scroll(args[0], args[1].toDouble());
    RunActionFrame();
}

void ScriptRunner::Touch(const QStringList& args) {
    const std::optional<CardPath> path = CardPath::Parse(args[0]);
    platform::Node* face = path ? resolver_(*path) : nullptr;
    if (!face)
        throw ScriptError(QStringLiteral("no card at %1").arg(args[0]));
    if (const QString problem = Unreachable(driver_.engine(), *face); !problem.isEmpty())
        throw ScriptError(QStringLiteral("the card %1 is %2").arg(args[0], problem));
    driver_.Touch(*face);
    RunActionFrame();
}

void ScriptRunner::Tap(const QStringList& args) {
    driver_.Tap(QPointF(args[0].toDouble(), args[1].toDouble()));
    RunActionFrame();
}

void ScriptRunner::Wait(const QStringList& args) {
    const double seconds = args[0].toDouble();
    // Counted in whole frames so that rounding never adds a sliver of a frame at the end.
    const auto whole = static_cast<long long>(std::floor(seconds / kFrameSeconds + 1e-9));
    for (long long i = 0; i < whole; ++i)
        driver_.RunFrame(kFrameSeconds);
    const double rest = seconds - static_cast<double>(whole) * kFrameSeconds;
    if (rest > 1e-9)
        driver_.RunFrame(rest);
}

void ScriptRunner::Frame(const QStringList& args) {
    const int count = args.isEmpty() ? 1 : args[0].toInt();
    for (int i = 0; i < count; ++i)
        driver_.RunFrame(kFrameSeconds);
}

// A dump is where a script looks at the game, and where a test may end the program: the
// kept game is on the disk as it stands first.
void ScriptRunner::Dump(const QStringList& args) {
    if (Journal* journal = Journal::Running())
        journal->Flush();
    const QByteArray json = QJsonDocument(StateDump::Build(driver_.engine())).toJson();
    if (args.isEmpty()) {
        output_(json);
        return;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size())
        throw ScriptError(QStringLiteral("cannot write %1: %2").arg(args[0], file.errorString()));
}

void ScriptRunner::Resize(const QStringList& args) {
    const QStringList wh = args[0].split(u'x');
    driver_.Resize(QSize(wh[0].toInt(), wh[1].toInt()));
    driver_.RunFrame(kFrameSeconds);
}

void ScriptRunner::Screenshot(const QStringList& args) {
    driver_.Screenshot(args[0]);
}

// A finger on the card's face centre meets whatever is drawn there first: a control or a
// panel over the card takes the touch, so both runners refuse it. Name labels take no
// touches and let it through.
QString ScriptRunner::Unreachable(const platform::Engine& engine, const platform::Node& face) {
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!camera)
        return QStringLiteral("on a screen without a camera");
    const QVector3D pixel = camera->WorldToScreenPoint(face.worldPosition());
    const QSize window = engine.viewport();
    if (pixel.z() <= 0 || pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= window.width() ||
        pixel.y() >= window.height())
        return QStringLiteral("off the screen");
    if (const platform::UiElement* cover = engine.ui().ElementAt({pixel.x(), pixel.y()}))
        return QStringLiteral("covered by %1").arg(cover->path());
    return {};
}

void ScriptRunner::RunActionFrame() {
    platform::Engine& engine = driver_.engine();
    const int before = engine.screenFrames();
    driver_.RunFrame(kFrameSeconds);
    // A switch at the end of the frame starts the new screen's count from zero.
    if (engine.screenFrames() > before)
        return;
    for (int frames = 0; engine.screenFrames() < 2; ++frames) {
        if (frames == kMaxSettleFrames)
            throw ScriptError(QStringLiteral("the screen keeps switching"));
        driver_.RunFrame(kFrameSeconds);
    }
}

} // namespace script
