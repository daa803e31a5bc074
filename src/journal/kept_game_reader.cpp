/*
 * Rebuilds a kept game from its chunks and gives nothing back unless they fit together. The steps
 * are replayed in order onto a history that begins at the setup's state, since each one is decoded
 * against the number of cards defined so far.
 */
#include "journal/kept_game_reader.h"

#include "deckfile/kept_game_file.h"
#include "journal/state_restore.h"

std::optional<KeptGameReader::Game> KeptGameReader::Read(const QList<QByteArray>& chunks) {
    if (chunks.size() < 2)
        return std::nullopt;
    std::optional<KeptGameCodec::Setup> setup = KeptGameCodec::DecodeSetup(chunks.first());
    const std::optional<qsizetype> position = KeptGameCodec::DecodePosition(chunks.last());
    if (!setup || !position || !StateRestore::Check(setup->start, setup->definitions.size()))
        return std::nullopt;
    Game game;
    game.definitions = setup->definitions;
    game.history = std::make_unique<History>(setup->start);
    // Leaves out the last chunk, the position; with two chunks there are no steps.
    for (qsizetype i = 1; i + 1 < chunks.size(); ++i) {
        QList<CardRegistry::Definition> added;
        std::optional<JournalStep> step =
            KeptGameCodec::DecodeStep(chunks[i], game.definitions.size(), &added);
        if (!step)
            return std::nullopt;
        game.definitions += added;
        step->framed = KeptGameFile::Frame(chunks[i]);
        game.body += step->framed;
        game.history->Append(std::move(*step));
        if (!StateRestore::Check(game.history->current(), game.definitions.size()))
            return std::nullopt;
    }
    if (*position > game.history->undoCount())
        return std::nullopt;
    // All steps are done at this point: with 10 kept and position 7, it goes back until
    // undoCount() is 7.
    while (game.history->undoCount() > *position)
        game.history->Back();
    game.setup = std::move(*setup);
    return game;
}
