#include "platform/behaviour_factory.h"
#include "platform/resources.h"
#include "platform/screen_loader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Any screen file builds a screen or is refused with a message; the UI tree is then
// laid out and hit-tested like a running screen's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::Resources resources(QStringLiteral(SOLOTABLE_FUZZ_ASSETS));
    static platform::BehaviourFactory behaviours;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    try {
        auto screen = platform::ScreenLoader(resources, behaviours).Build(0, document);
        screen->ui->SetScreenSize(QSize(1280, 720));
        screen->ui->ApplyLayouts();
        screen->ui->ElementAt(QPointF(640, 360));
        screen->scene->TouchAt(QPointF(640, 360));
        screen->scene->ProcessDestroyQueue();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
