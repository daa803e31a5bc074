#include "script/table_card_resolver.h"

#include "core/card.h"
#include "core/function_instance.h"
#include "platform/node.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace script {

namespace {

using PathZone = CardPath::Zone;

// The zones whose cards a path names by one index.
const Zone* FlatZone(PathZone zone) {
    switch (zone) {
    case PathZone::Deck:
        return FunctionInstance::deck;
    case PathZone::Hand:
        return FunctionInstance::hand;
    case PathZone::Mana:
        return FunctionInstance::mana;
    case PathZone::Graveyard:
        return FunctionInstance::graveyard;
    case PathZone::Hyperdimension:
        return FunctionInstance::hyperdimension;
    default:
        return nullptr;
    }
}

Card* At(const QList<Card*>& cards, int index) {
    return index >= 0 && index < cards.size() ? cards[index] : nullptr;
}

// Shown below the card's node: every node on the way is active.
platform::Node* ShownFace(platform::Node* node) {
    if (!node->activeSelf())
        return nullptr;
    if (node->name() == u"CardFace")
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (platform::Node* face = ShownFace(node->child(i)))
            return face;
    return nullptr;
}

} // namespace

Card* TableCardResolver::CardAt(const CardPath& path) {
    if (const Zone* zone = FlatZone(path.zone))
        return At(zone->cards, path.index);
    if (path.zone == PathZone::Shields && FunctionInstance::shieldZone) {
        const auto& shields = FunctionInstance::shieldZone->shields;
        if (path.pile >= 0 && path.pile < shields.size())
            return At(shields[path.pile]->cards, path.index);
    }
    return nullptr;
}

platform::Node* TableCardResolver::Resolve(const CardPath& path) {
    const Card* card = CardAt(path);
    platform::Node* node = card ? card->cardObject.get() : nullptr;
    return node ? ShownFace(node) : nullptr;
}

std::optional<CardPath> TableCardResolver::PathOf(const Card* card) {
    if (!card)
        return std::nullopt;
    for (const PathZone zone : {PathZone::Deck, PathZone::Hand, PathZone::Mana, PathZone::Graveyard,
                                PathZone::Hyperdimension}) {
        const Zone* holder = FlatZone(zone);
        if (holder && holder->cards.contains(card))
            return CardPath{zone, -1, static_cast<int>(holder->cards.indexOf(card))};
    }
    if (FunctionInstance::shieldZone) {
        const auto& shields = FunctionInstance::shieldZone->shields;
        for (qsizetype pile = 0; pile < shields.size(); ++pile)
            if (shields[pile]->cards.contains(card))
                return CardPath{PathZone::Shields, static_cast<int>(pile),
                                static_cast<int>(shields[pile]->cards.indexOf(card))};
    }
    return std::nullopt;
}

} // namespace script
