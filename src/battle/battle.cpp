#include "battle/battle.h"

#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "deckfile/exec_parameters.h"

#include <algorithm>

Battle::Battle(platform::Node* node) : Zone(node) {
    cardLimit = ExecParameters::creautureLimit;
    Padding = 0.85f;
    stageDif = 2.6f;
}

Battle::~Battle() = default;

Creature* Battle::NewCreature() {
    std::erase_if(made_, [](const std::unique_ptr<Creature>& creature) { return !creature->zone; });
    made_.push_back(std::make_unique<Creature>());
    return made_.back().get();
}

Battle::CombinedCreature* Battle::NewCombinedCreature(Creature* baseCreature) {
    std::erase_if(madeCombined_, [](const std::unique_ptr<CombinedCreature>& combined) {
        return !combined->coreObject;
    });
    madeCombined_.push_back(std::make_unique<CombinedCreature>(baseCreature));
    return madeCombined_.back().get();
}

void Battle::AddCard(Card* card) {
    Creature* creature = NewCreature();
    creature->AddCard(card);
    creatures.append(creature);
    creature->zone.SetParent(zone, true);
    DisplayCard();
}

void Battle::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void Battle::Move(Card* card, Zone* destination) {
    MoveCreatuer(card, destination);
}

void Battle::MoveCreatuer(Card* card, Zone* destination) {
    if (auto* creature = dynamic_cast<Creature*>(card->current))
        MoveCreatuer(creature, destination);
}

// The pile's node goes at the end of the frame, after its cards have been hung elsewhere.
void Battle::MoveCreatuer(Creature* creature, Zone* destination) {
    LeaveCombinedCreature(creature);
    if (destination == this) {
        DisplayCard();
        return;
    }
    creatures.removeOne(creature);
    creature->zone.Destroy();
    for (qsizetype i = creature->cards.size() - 1; i >= 0; --i)
        creature->MoveBasic(creature->cards[i], destination);
    DisplayCard();
}

void Battle::RemoveCreatuer(Creature* creature) {
    LeaveCombinedCreature(creature);
    creatures.removeOne(creature);
    creature->zone.Destroy();
    DisplayCard();
}

void Battle::LeaveCombinedCreature(Creature* creature) {
    CombinedCreature* combined = combinedCreatureList.value(creature);
    if (!combined)
        return;
    combined->RemoveCreature(creature);
    creature->zone.SetParent(zone, true);
}

void Battle::AllUntap() {
    for (Creature* creature : std::as_const(creatures))
        if (!creature->Seal() && creature->isTapped)
            creature->DoubleClick(nullptr);
}

QList<Creature*> Battle::FreeCreatures() const {
    QList<Creature*> free;
    for (Creature* creature : creatures)
        if (!combinedCreatureList.contains(creature))
            free.append(creature);
    return free;
}

// The grid is shifted by one scene unit, not centred as the other zones' rows are: one
// free creature stands at x = -0.8.
QVector3D Battle::FreeCreaturePosition(qsizetype i, qsizetype n) const {
    const qsizetype limit = std::max<qsizetype>(cardLimit, 1);
    const float step = Padding + CardWidth;
    const float x = step * static_cast<float>(i % limit) -
                    (step * static_cast<float>(std::min(limit, n)) - 1) / 2;
    const float z = stageDif * static_cast<float>(i / limit);
    return QVector3D(x, 0, z);
}

// Each combined creature takes a slot of its width plus Padding, the gap on its left; its
// -z edge lines up with that of a card centred on the row.
QList<QVector3D> Battle::CombinedRowPositions(qsizetype freeCount,
                                              const QList<QSizeF>& sizes) const {
    const qsizetype limit = std::max<qsizetype>(cardLimit, 1);
    const float rowZ =
        freeCount > 0 ? stageDif * static_cast<float>((freeCount - 1) / limit + 1) : 0;
    float widths = 0;
    for (const QSizeF& size : sizes)
        widths += static_cast<float>(size.width());
    float x = -(widths + Padding * static_cast<float>(sizes.size())) / 2;
    QList<QVector3D> positions;
    for (const QSizeF& size : sizes) {
        const auto width = static_cast<float>(size.width());
        const auto height = static_cast<float>(size.height());
        x += width + Padding;
        positions.append(QVector3D(x - width / 2, 0, rowZ + (height - CardHeight) / 2));
    }
    return positions;
}

// Only positions are set: a tapped pile or combined creature stays turned.
void Battle::DisplayCard() {
    const QList<Creature*> free = FreeCreatures();
    for (qsizetype i = 0; i < free.size(); ++i)
        free[i]->zone.SetLocalPosition(FreeCreaturePosition(i, free.size()));
    QList<QSizeF> sizes;
    for (const CombinedCreature* combined : std::as_const(combinedCreatureObject))
        sizes.append(QSizeF(combined->width, combined->height));
    const QList<QVector3D> positions = CombinedRowPositions(free.size(), sizes);
    for (qsizetype i = 0; i < combinedCreatureObject.size(); ++i)
        combinedCreatureObject[i]->coreObject.SetLocalPosition(positions[i]);
}

void Battle::DoubleClick(Card* card) {
    (void)card;
}

// A pile cannot join itself, nor a pile that is no longer here: both leave the table as it
// is.
void Battle::CombineCreature(Creature* creature, Card* card, const QVector2D& pos) {
    if (!creature || !card || card->current == creature || !creatures.contains(creature))
        return;
    Creature* joining = JoiningCreature(card);
    if (!joining)
        return;
    CombinedCreature* combined = combinedCreatureList.value(creature);
    if (!combined) {
        combined = NewCombinedCreature(creature);
        combinedCreatureList.insert(creature, combined);
    }
    if (CombinedCreature* previous = combinedCreatureList.value(joining)) {
        previous->Separate(joining);
        // A unit its last member left this way would stand empty in the row for good.
        if (previous != combined && !previous->HasMembers())
            previous->Discard();
    }
    combinedCreatureList.insert(joining, combined);
    combined->CombineCreature(creature, joining, pos);
    combined->Display();
    DisplayCard();
}

void Battle::StandAlone(Creature* creature) {
    if (!creature || !creatures.contains(creature) || combinedCreatureList.contains(creature))
        return;
    combinedCreatureList.insert(creature, NewCombinedCreature(creature));
    DisplayCard();
}

// The card's own pile, whole; a card from elsewhere keeps its flags on its way here.
Creature* Battle::JoiningCreature(Card* card) {
    if (auto* pile = dynamic_cast<Creature*>(card->current))
        return creatures.contains(pile) ? pile : nullptr;
    if (card->current)
        card->current->RemoveCard(card);
    AddCard(card);
    return creatures.last();
}
