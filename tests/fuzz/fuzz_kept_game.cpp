#include "journal/kept_game_codec.h"
#include "journal/kept_game_reader.h"
#include "kept_game_chunks.h"

#include <cstddef>
#include <cstdint>

namespace {

// The game written again as the journal writes its chunks.
QList<QByteArray> Encoded(const KeptGameReader::Game& game) {
    QList<QByteArray> chunks{KeptGameCodec::EncodeSetup(game.setup)};
    for (const JournalStep& step : game.history->steps())
        chunks << KeptGameCodec::EncodeStep(step, game.definitions);
    chunks << KeptGameCodec::EncodePosition(game.history->undoCount());
    return chunks;
}

} // namespace

// Any chunks are read as the journal reads a kept game, to the end, without a table. A game
// they make, written again as the journal writes one, reads back as the same game.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<KeptGameReader::Game> game =
        KeptGameReader::Read(KeptGameChunks(data, size));
    if (!game)
        return 0;
    const QList<QByteArray> written = Encoded(*game);
    const std::optional<KeptGameReader::Game> again = KeptGameReader::Read(written);
    if (!again || Encoded(*again) != written)
        __builtin_trap();
    return 0;
}
