/*
 * Numbers cards by their place in two lists that grow together, definitions_ and cards_, with ids_
 * leading back from a card's address to its number. Definitions are never removed, so a released
 * number keeps its slot with a null card, and Revive can fill it again from the definition.
 */
#include "journal/card_registry.h"

#include "cards/card.h"
#include "zones/hyperdimension_card.h"

// Defined here, where Card is a complete type: the header only declares it, and destroying made_
// needs its destructor.
CardRegistry::CardRegistry() = default;
CardRegistry::~CardRegistry() = default;

CardRegistry::Definition CardRegistry::DefinitionOf(const Card& card) {
    if (const auto* multiFace = dynamic_cast<const HyperdimensionCard*>(&card))
        return {multiFace->names, multiFace->colors};
    return {{card.name}, {card.color}};
}

qint32 CardRegistry::IdOf(Card* card) {
    if (const auto found = ids_.constFind(card); found != ids_.cend())
        return *found;
    const auto id = static_cast<qint32>(definitions_.size());
    definitions_ << DefinitionOf(*card);
    cards_ << card;
    ids_.insert(card, id);
    return id;
}

qint32 CardRegistry::Find(const Card* card) const {
    return ids_.value(card, -1);
}

Card* CardRegistry::At(qint32 id) const {
    return id >= 0 && id < cards_.size() ? cards_[id] : nullptr;
}

void CardRegistry::Release(qint32 id) {
    if (Card* card = At(id)) {
        ids_.remove(card);
        cards_[id] = nullptr;
    }
}

void CardRegistry::Define(const Definition& definition) {
    definitions_ << definition;
    cards_ << nullptr;
}

Card* CardRegistry::Revive(qint32 id) {
    // A card without its cardObject counts as gone too, and is replaced by a new one under the
    // same number.
    if (Card* card = At(id); card && card->cardObject)
        return card;
    Release(id);
    if (id < 0 || id >= definitions_.size())
        return nullptr;
    const Definition& definition = definitions_[id];
    std::unique_ptr<Card> card;
    if (definition.multiFace()) {
        // Name and colour alternate: names A, B with colours 1, 2 give A, 1, B, 2. There must be a
        // colour for each name.
        QStringList fields;
        for (qsizetype i = 0; i < definition.names.size(); ++i)
            fields << definition.names[i] << QString::number(definition.colors[i]);
        card = std::make_unique<HyperdimensionCard>(fields);
    } else {
        card = std::make_unique<Card>(definition.names.value(0),
                                      QString::number(definition.colors.value(0)));
    }
    cards_[id] = card.get();
    ids_.insert(card.get(), id);
    // Moving the pointer leaves the card where it is, so the address stored above stays good until
    // the registry goes.
    made_.push_back(std::move(card));
    return cards_[id];
}
