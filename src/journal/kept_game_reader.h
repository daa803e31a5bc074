#pragma once

#include "journal/card_registry.h"
#include "journal/history.h"
#include "journal/kept_game_codec.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

// A kept game's chunks read and checked to their end, before the table changes at all:
// the setup, every step following from the cards known before it, each state one the table
// can take, and the position within the steps.
class KeptGameReader {
public:
    struct Game {
        KeptGameCodec::Setup setup;
        // The setup's cards, then those the steps added, in order.
        QList<CardRegistry::Definition> definitions;
        // At the kept position.
        std::unique_ptr<History> history;
        // The steps' chunks, framed as the file holds them.
        QByteArray body;
    };

    // nullopt for chunks that do not make a whole game.
    static std::optional<Game> Read(const QList<QByteArray>& chunks);
};
