#pragma once

#include "cards/zone.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QVector2D>
#include <QVector3D>
#include <memory>
#include <vector>

class Creature;

// The creatures in play. It never holds a card itself: every card put onto it becomes the
// only card of a new creature pile, and the piles are laid out in rows of cardLimit with
// the combined creatures in one row beyond them.
class Battle : public Zone {
public:
    // Several piles joined into one unit.
    class CombinedCreature;

    explicit Battle(platform::Node* node);
    ~Battle() override;

    // A new pile holding the card, appended to creatures.
    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // A double touch goes to the card's pile, not here.
    void DoubleClick(Card* card) override;

    // The card lies in a pile; that whole pile moves.
    void MoveCreatuer(Card* card, Zone* destination);
    // Every card of the pile, top card first, into destination, and the pile goes. Into
    // the battle zone itself the pile only leaves its combined creature.
    void MoveCreatuer(Creature* creature, Zone* destination);
    // Drops a pile whose last card has left.
    void RemoveCreatuer(Creature* creature);
    // Untaps every tapped pile that is not sealed.
    void AllUntap();
    // The card's pile joins creature's combined creature, pos (in cards) away from
    // creature. A card that lies in no pile first becomes a pile of its own.
    void CombineCreature(Creature* creature, Card* card, const QVector2D& pos);
    // A free pile becomes the only member of a unit of its own, as the pile a unit keeps
    // when its other members have joined another unit.
    void StandAlone(Creature* creature);

    // The local position of free creature i of n.
    QVector3D FreeCreaturePosition(qsizetype i, qsizetype n) const;
    // The local positions of the core nodes of combined creatures of these sizes (width
    // along x, height along z), in the row beyond freeCount free creatures.
    QList<QVector3D> CombinedRowPositions(qsizetype freeCount, const QList<QSizeF>& sizes) const;

    // In the order of arrival.
    QList<Creature*> creatures;
    const QList<CombinedCreature*>& combinedCreatures() const { return combinedCreatureObject; }
    // The unit each member pile belongs to.
    const QHash<Creature*, CombinedCreature*>& combinedCreatureMap() const {
        return combinedCreatureList;
    }

private:
    Creature* NewCreature();
    CombinedCreature* NewCombinedCreature(Creature* baseCreature);
    Creature* JoiningCreature(Card* card);
    // Out of its combined creature, back under the zone node where it stands.
    void LeaveCombinedCreature(Creature* creature);
    QList<Creature*> FreeCreatures() const;

    // The combined creature each member pile belongs to; a pile that is no key is free.
    QHash<Creature*, CombinedCreature*> combinedCreatureList;

protected:
    // In the order they were made.
    QList<CombinedCreature*> combinedCreatureObject;

private:
    // Every pile this zone made whose node may still exist; a pile is freed only once its
    // node is gone, which is never while one of its operations runs.
    std::vector<std::unique_ptr<Creature>> made_;
    // The same for combined creatures and their core nodes.
    std::vector<std::unique_ptr<CombinedCreature>> madeCombined_;
};
