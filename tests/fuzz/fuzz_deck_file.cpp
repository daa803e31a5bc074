#include "cards/function_instance.h"
#include "deckfile/exec_parameters.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "table/table_behaviours.h"
#include "zones/deck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// One engine for the whole run; each input is written as the only deck file, then read by
// the play table's reader and by the editor's, which reads the folder's first deck when
// its screen starts.
struct Harness {
    QTemporaryDir data;
    platform::HeadlessServices services{data.path(), 1};
    platform::Engine engine{services, QStringLiteral(SOLOTABLE_FUZZ_ASSETS)};
    QString deckFile = data.path() + QStringLiteral("/Deck/fuzz.txt");

    Harness() {
        RegisterTableBehaviours(engine.behaviours());
        QDir(data.path()).mkpath(QStringLiteral("Deck"));
    }

    void Run(const QByteArray& bytes) {
        QFile file(deckFile);
        if (!file.open(QIODevice::WriteOnly))
            __builtin_trap();
        file.write(bytes);
        file.close();

        ExecParameters::deckFile.clear();
        engine.LoadScreen(2);
        engine.Frame(1.0f / 60);
        ExecParameters::deckFile = deckFile;
        FunctionInstance::deck->Load();

        engine.LoadScreen(1);
        engine.Frame(1.0f / 60);
        engine.Frame(1.0f / 60);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_deck_file";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Harness harness;
    harness.Run(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
