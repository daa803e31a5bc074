#include "deckfile/exec_parameters.h"
#include "deckfile/kept_game_file.h"
#include "table/table_behaviours.h"
#include "journal/journal_behaviours.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/ui_element.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// The input is the kept game's chunks, each after its length in two bytes (little-endian);
// the harness frames them as the journal does (with right checksums, so the fuzzing reaches what
// the chunks hold), resumes the game on the play table and plays a few frames, then undoes and
// redoes.
struct Harness {
    QTemporaryDir data;
    platform::HeadlessServices services{data.path(), 1};
    platform::Engine engine{services, QStringLiteral(SOLOTABLE_FUZZ_ASSETS)};

    Harness() {
        RegisterTableBehaviours(engine.behaviours());
        RegisterJournalBehaviours(engine.behaviours());
        QDir(data.path()).mkpath(QStringLiteral("Deck"));
    }

    void Run(const QByteArray& bytes) {
        QByteArray file = KeptGameFile::Header();
        for (qsizetype at = 0; at + 2 <= bytes.size();) {
            const qsizetype length = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
            at += 2;
            file += KeptGameFile::Frame(bytes.mid(at, length));
            at += length;
        }
        QFile kept(KeptGameFile::PathIn(data.path()));
        if (!kept.open(QIODevice::WriteOnly))
            __builtin_trap();
        kept.write(file);
        kept.close();
        ExecParameters::deckFile.clear();
        engine.LoadScreen(0);
        engine.Frame(1.0f / 60);
        KeptGameFile::resume = true;
        engine.LoadScreen(2);
        for (int i = 0; i < 3; ++i)
            engine.Frame(1.0f / 60);
        for (const char* button : {"Undo", "Undo", "Redo"}) {
            engine.Post([this, button] {
                platform::UiElement* element = engine.ui().Find(QString::fromLatin1(button));
                if (element && element->button())
                    element->button()->Press();
            });
            engine.Frame(1.0f / 60);
        }
        QDir(data.path()).removeRecursively();
        QDir().mkpath(data.path() + QStringLiteral("/Deck"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.Run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
