#pragma once

#include "script/card_path.h"

#include <optional>

class Card;

namespace platform {
class Node;
}

namespace script {

// Finds the play table's cards by the card paths scripts and the dump use.
class TableCardResolver {
public:
    // The face object a touch on the card reaches ("CardFace" of the face shown), or
    // nullptr when the path names no card.
    static platform::Node* Resolve(const CardPath& path);
    static Card* CardAt(const CardPath& path);
    // The path of a card on the table, nullopt for one the table does not hold.
    static std::optional<CardPath> PathOf(const Card* card);
};

} // namespace script
