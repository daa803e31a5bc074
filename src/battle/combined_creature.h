#pragma once

#include "battle/battle.h"
#include "platform/node_ref.h"

#include <QHash>
#include <QVector2D>

// Member piles hang under one core node, each at an offset counted in cards from the first
// member: x across (a card's width), y along the table (a card's length, the scene's z).
// The unit taps and untaps as a whole; its members' own tapped flags stay clear.
class Battle::CombinedCreature {
public:
    // Makes the core node under the battle zone and enters the unit into its list. The
    // caller enters the base pile into the battle zone's map.
    explicit CombinedCreature(Creature* baseCreature);

    // additionalCreature must not be a member: one that was has been separated just before.
    void CombineCreature(Creature* coreCreature, Creature* additionalCreature,
                         const QVector2D& position);
    // The member leaves the battle zone's bookkeeping; with one member left the unit
    // dissolves, with none it is discarded.
    void RemoveCreature(Creature* creature);
    void Display();
    void Tap();
    // Drops a member that is about to join a unit. The others keep their places and the
    // size still counts it until the next layout.
    void Separate(Creature* creature);
    void SetSize();

    bool tapped() const { return isTapped; }
    bool HasMembers() const { return !creaturePosList.isEmpty(); }
    // The member piles, in no particular order.
    QList<Creature*> members() const { return creaturePosList.keys(); }
    // Out of the battle zone's list; the core node goes at the end of the frame, so what
    // still hangs under it must be hung elsewhere first.
    void Discard();

    // Across, never less than height, so that the turned unit has room; 0 until laid out.
    float width = 0;
    float height = 0;
    platform::NodeRef coreObject;

private:
    void Dissolve();

    bool isTapped = false;
    QHash<Creature*, QVector2D> creaturePosList;
};
