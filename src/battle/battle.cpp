#include "battle/battle.h"

#include "core/card.h"
#include "core/exec_parameters.h"
#include "zones/creature.h"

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

// A combined creature lets go of its member (its RemoveCreature) once that type exists;
// until then no pile is a member.
void Battle::LeaveCombinedCreature(Creature* creature) {
    if (!combinedCreatureList.contains(creature))
        return;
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

// Only positions are set: a tapped pile stays turned. The combined row joins this layout,
// through CombinedRowPositions, with the combined creatures themselves.
void Battle::DisplayCard() {
    const QList<Creature*> free = FreeCreatures();
    for (qsizetype i = 0; i < free.size(); ++i)
        free[i]->zone.SetLocalPosition(FreeCreaturePosition(i, free.size()));
}

void Battle::DoubleClick(Card* card) {
    (void)card;
}
