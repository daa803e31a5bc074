#include "controls/special_command.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "controls/card_table.h"
#include "platform/node.h"
#include "zones/graveyard.h"

#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// The ring is worked out in single precision throughout.
constexpr float Deg2Rad = static_cast<float>(std::numbers::pi / 180);
constexpr float RingRadius = 0.375f;

// Degrees: card i of the ring sits at firstAngle + step * i around the pile's centre and is
// turned by firstTurn + step * i about its own z axis.
struct Ring {
    qsizetype cards;
    float firstAngle;
    float firstTurn;
    float step;
};

constexpr Ring rings[] = {{5, 45, 135, 90}, {7, 0, 90, 60}};

Card* TargetCard() {
    return FunctionInstance::selection ? FunctionInstance::selection->targetCard : nullptr;
}

// The target card cannot go under its own pile: taking the only card out of a pile would
// drop the pile it is meant to go back into.
QList<Card*> Picked() {
    QList<Card*> picked = FunctionInstance::selection->targetCardList;
    picked.removeAll(TargetCard());
    return picked;
}

void ClearFlags(Card* card) {
    card->isTapped = false;
    card->isFlipped = false;
}

} // namespace

void SpecialCommand::Evolution() {
    FunctionInstance::cardTable->DisplayCleatureMultiSelect(&CreatureEvolutionSelected,
                                                            TargetCard());
}

void SpecialCommand::Evolution(Zone* zone) {
    FunctionInstance::cardTable->DisplayAllMultiSelect({zone}, &ZoneEvolutionSelected,
                                                       TargetCard());
}

void SpecialCommand::MugetuNoMon() {
    QList<Zone*> zones;
    for (Creature* pile : std::as_const(FunctionInstance::battle->creatures))
        zones << pile;
    zones << FunctionInstance::graveyard;
    FunctionInstance::cardTable->DisplayAllMultiSelect(zones, &MugetuNoMonSelected, TargetCard());
}

// A tapped source or target pile leaves the evolved pile tapped.
void SpecialCommand::CreatureEvolutionSelected() {
    Creature* pile = TargetPile();
    if (!pile)
        return;
    bool tapped = pile->isTapped;
    for (Card* card : Picked()) {
        ClearFlags(card);
        if (const auto* source = dynamic_cast<const Creature*>(card->current))
            tapped = tapped || source->isTapped;
        PutUnder(card, pile);
    }
    if (tapped && !pile->isTapped)
        pile->DoubleClick(nullptr);
    End();
}

void SpecialCommand::ZoneEvolutionSelected() {
    Creature* pile = TargetPile();
    if (!pile)
        return;
    for (Card* card : Picked()) {
        ClearFlags(card);
        PutUnder(card, pile);
    }
    End();
}

// The gate keeps the cards' own flags: a face-down card stays face down.
void SpecialCommand::MugetuNoMonSelected() {
    Creature* pile = TargetPile();
    if (!pile)
        return;
    for (Card* card : Picked())
        PutUnder(card, pile);
    RingLayout(pile);
    End();
}

Creature* SpecialCommand::TargetPile() {
    Card* target = TargetCard();
    if (!target || !target->current)
        return nullptr;
    if (!dynamic_cast<Creature*>(target->current))
        target->current->Move(target, FunctionInstance::battle);
    auto* pile = dynamic_cast<Creature*>(target->current);
    if (!pile)
        End();
    return pile;
}

// Each card goes to the bottom in turn, so the last one picked ends lowest.
void SpecialCommand::PutUnder(Card* card, Creature* pile) {
    if (Zone* zone = card->current)
        zone->RemoveCard(card);
    pile->OverlayBottom(card);
}

// On top of wherever the cards lie now, so a second run sets them out again.
void SpecialCommand::RingLayout(Creature* pile) {
    const qsizetype count = pile->cards.size();
    const auto ring = std::find_if(std::begin(rings), std::end(rings),
                                   [count](const Ring& shape) { return shape.cards == count; });
    if (ring == std::end(rings))
        return;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        const float step = ring->step * static_cast<float>(i);
        const float theta = (ring->firstAngle + step) * Deg2Rad;
        const platform::NodeRef& node = pile->cards[i]->cardObject;
        if (const platform::Node* placed = node.get())
            node.SetLocalPosition(
                placed->localPosition() +
                QVector3D(RingRadius * std::cos(theta), 0, RingRadius * std::sin(theta)));
        node.Rotate(QVector3D(0, 0, ring->firstTurn + step));
    }
}

void SpecialCommand::End() {
    if (TableSelection* selection = FunctionInstance::selection)
        selection->SetCover(false, false);
    TableSelection::special.SetActive(false);
}
