/*
 * Translates both ways between card paths and the cards of the running table, reading the zones
 * registered on FunctionInstance at each call and storing nothing itself. Flat zones are addressed
 * by an index alone, while shields and creatures need a pile number first and then an index into
 * that pile. CardAt goes from a path to a card, and Resolve continues from that card to its shown
 * face node. PathOf searches the other way and returns the first match, so CardAt finds the same
 * card again as long as the table has not changed in between.
 */
#include "script/table_card_resolver.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "platform/node.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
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
    // Pile zones and forbidden layouts end here, and the null sends CardAt on to its other
    // lookups.
    default:
        return nullptr;
    }
}

// Turns an index from a path into a card without trusting its range: with three cards, 0 to 2 give
// a card, while -1 and 3 give nullptr.
Card* At(const QList<Card*>& cards, int index) {
    return index >= 0 && index < cards.size() ? cards[index] : nullptr;
}

// Shown below the card's node: every node on the way is active.
platform::Node* ShownFace(platform::Node* node) {
    // An inactive node closes its whole branch, so a CardFace beneath a hidden side is never
    // returned.
    if (!node->activeSelf())
        return nullptr;
    if (node->name() == u"CardFace")
        return node;
    // Depth first in child order: the first shown face found ends the search.
    for (int i = 0; i < node->childCount(); ++i)
        if (platform::Node* face = ShownFace(node->child(i)))
            return face;
    return nullptr;
}

// The forbidden layouts' cards in the order the paths name them.
struct ForbiddenList {
    PathZone zone;
    // Points into the layout's own list, so an entry must not be kept after that layout is gone.
    const QList<Card*>* cards;
};

// Collected anew on each call, because either layout may be absent; an absent one simply adds no
// entries.
QList<ForbiddenList> ForbiddenLists() {
    QList<ForbiddenList> lists;
    const Forbidden* forbidden = FunctionInstance::forbidden;
    if (forbidden && forbidden->pulse)
        lists << ForbiddenList{PathZone::PulseSeal, &forbidden->pulse->seal};
    if (forbidden && forbidden->star)
        lists << ForbiddenList{PathZone::StarMain, &forbidden->star->main}
              << ForbiddenList{PathZone::StarSeal, &forbidden->star->seal};
    return lists;
}

// The pulse layout has a single main card, not a list, so it is handled apart from ForbiddenLists
// and its path needs no index.
Card* PulseMain() {
    const Forbidden* forbidden = FunctionInstance::forbidden;
    return forbidden && forbidden->pulse ? forbidden->pulse->main : nullptr;
}

Card* ForbiddenCardAt(const CardPath& path) {
    if (path.zone == PathZone::PulseMain)
        return PulseMain();
    for (const ForbiddenList& list : ForbiddenLists())
        if (list.zone == path.zone)
            return At(*list.cards, path.index);
    return nullptr;
}

std::optional<CardPath> ForbiddenPathOf(const Card* card) {
    // PathOf has already turned away a null card. Without that, null would equal the null
    // PulseMain gives when there is no pulse layout, and a path would come back for no card.
    if (card == PulseMain())
        return CardPath{PathZone::PulseMain};
    for (const ForbiddenList& list : ForbiddenLists())
        if (list.cards->contains(card))
            return CardPath{list.zone, -1, static_cast<int>(list.cards->indexOf(card))};
    return std::nullopt;
}

} // namespace

Card* TableCardResolver::CardAt(const CardPath& path) {
    // A registered flat zone settles the answer here: an index out of range gives nullptr without
    // trying the other zones.
    if (const Zone* zone = FlatZone(path.zone))
        return At(zone->cards, path.index);
    if (Card* card = ForbiddenCardAt(path))
        return card;
    if (path.zone == PathZone::Shields && FunctionInstance::shieldZone) {
        const auto& shields = FunctionInstance::shieldZone->shields;
        // The pile is checked before it is used, then At checks the index. Pile 1 with index 0 is
        // the first card of the second shield.
        if (path.pile >= 0 && path.pile < shields.size())
            return At(shields[path.pile]->cards, path.index);
    }
    if (path.zone == PathZone::Creatures && FunctionInstance::battle) {
        const auto& creatures = FunctionInstance::battle->creatures;
        if (path.pile >= 0 && path.pile < creatures.size())
            return At(creatures[path.pile]->cards, path.index);
    }
    return nullptr;
}

platform::Node* TableCardResolver::Resolve(const CardPath& path) {
    const Card* card = CardAt(path);
    // A card may have no live node; that gives nullptr, just as a path without a card does.
    platform::Node* node = card ? card->cardObject.get() : nullptr;
    return node ? ShownFace(node) : nullptr;
}

std::optional<CardPath> TableCardResolver::PathOf(const Card* card) {
    if (!card)
        return std::nullopt;
    // The flat zones are searched first, then shields, creatures and the forbidden layouts. Pile
    // is -1 in these paths because CardAt does not read it for a flat zone.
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
    if (FunctionInstance::battle) {
        const auto& creatures = FunctionInstance::battle->creatures;
        for (qsizetype pile = 0; pile < creatures.size(); ++pile)
            if (creatures[pile]->cards.contains(card))
                return CardPath{PathZone::Creatures, static_cast<int>(pile),
                                static_cast<int>(creatures[pile]->cards.indexOf(card))};
    }
    return ForbiddenPathOf(card);
}

} // namespace script
