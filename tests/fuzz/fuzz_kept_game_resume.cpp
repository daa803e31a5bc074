#include "deckfile/exec_parameters.h"
#include "deckfile/kept_game_file.h"
#include "journal/journal_behaviours.h"
#include "journal/kept_game_reader.h"
#include "kept_game_chunks.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/ui_element.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Chunks that read as a whole game (fuzz_kept_game reads every input) are framed into the
// kept file, resumed on the play table, played a few frames, undone and redone. For other
// chunks the table only gives the read up, so they build no table: that would hold the
// fuzzer to a hundred inputs a second.
struct Harness {
    QTemporaryDir data;
    platform::HeadlessServices services{data.path(), 1};
    platform::Engine engine{services, QStringLiteral(SOLOTABLE_FUZZ_ASSETS)};

    Harness() {
        RegisterTableBehaviours(engine.behaviours());
        RegisterJournalBehaviours(engine.behaviours());
        QDir(data.path()).mkpath(QStringLiteral("Deck"));
    }

    void Resume(const QList<QByteArray>& chunks) {
        QByteArray file = KeptGameFile::Header();
        for (const QByteArray& chunk : chunks)
            file += KeptGameFile::Frame(chunk);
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
    const QList<QByteArray> chunks = KeptGameChunks(data, size);
    if (KeptGameReader::Read(chunks))
        harness.Resume(chunks);
    return 0;
}
