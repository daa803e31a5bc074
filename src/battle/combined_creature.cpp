/*
 * Holds joined piles together by hanging their nodes under one core node and remembering an offset
 * for each. Joining and separating change only the offsets and links; Display turns the offsets
 * into local positions and a size, from which Battle::DisplayCard then places the core node.
 * Membership is also recorded in the battle zone's map and in each pile's combinedCreature, so the
 * three have to change together.
 */
#include "battle/combined_creature.h"

#include "battle/creature.h"
#include "cards/function_instance.h"
#include "platform/engine.h"
#include "platform/node.h"

#include <QQuaternion>
#include <algorithm>

Battle::CombinedCreature::CombinedCreature(Creature* baseCreature) {
    Battle* battle = FunctionInstance::battle;
    coreObject =
        platform::Engine::Get().scene().CreateNode(QStringLiteral("CombinedCreature"))->ref();
    if (battle)
        coreObject.SetParent(battle->zone, true);
    creaturePosList.insert(baseCreature, QVector2D(0, 0));
    baseCreature->zone.SetParent(coreObject, true);
    baseCreature->combinedCreature = this;
    baseCreature->isTapped = false;
    if (battle)
        battle->combinedCreatureObject.append(this);
}

void Battle::CombinedCreature::CombineCreature(Creature* coreCreature, Creature* additionalCreature,
                                               const QVector2D& position) {
    // Offsets add up from the first member: a pile put at (0, -1) from a core pile at (1, 0) is
    // stored at (1, -1).
    creaturePosList.insert(additionalCreature, creaturePosList.value(coreCreature) + position);
    additionalCreature->zone.SetParent(coreObject, true);
    additionalCreature->combinedCreature = this;
    additionalCreature->isTapped = false;
}

void Battle::CombinedCreature::SetSize() {
    if (creaturePosList.isEmpty())
        return;
    const QList<QVector2D> offsets = creaturePosList.values();
    const auto [minX, maxX] =
        std::minmax_element(offsets.begin(), offsets.end(),
                            [](const QVector2D& a, const QVector2D& b) { return a.x() < b.x(); });
    const auto [minY, maxY] =
        std::minmax_element(offsets.begin(), offsets.end(),
                            [](const QVector2D& a, const QVector2D& b) { return a.y() < b.y(); });
    // Offsets mark card centres, hence the + 1 for the half card at either end. Offsets (0, 0) and
    // (0, 1) give one card width by two card heights, and width is then raised to the height.
    width = (maxX->x() - minX->x() + 1) * CardWidth;
    height = (maxY->y() - minY->y() + 1) * CardHeight;
    width = std::max(width, height);
}

// Straight within the unit, whatever turn a pile had when it joined.
void Battle::CombinedCreature::Display() {
    SetSize();
    if (creaturePosList.isEmpty())
        return;
    // The members are centred on the mean of their offsets: (0, 0) and (1, 0) land half a card
    // width left and right of the core. The stored offsets stay unchanged, so later joins still
    // count from the first member.
    QVector2D mean;
    for (const QVector2D& offset : std::as_const(creaturePosList))
        mean += offset;
    mean /= static_cast<float>(creaturePosList.size());
    for (auto it = creaturePosList.cbegin(); it != creaturePosList.cend(); ++it) {
        const QVector2D offset = it.value() - mean;
        it.key()->zone.SetLocalPosition(
            QVector3D(offset.x() * CardWidth, 0, offset.y() * CardHeight));
        it.key()->zone.SetLocalRotation(QQuaternion());
    }
}

// The shift keeps the unit's -z edge where it was; the battle zone's next layout drops it
// and keeps the turn.
void Battle::CombinedCreature::Tap() {
    isTapped = !isTapped;
    const float sign = isTapped ? 1.0f : -1.0f;
    coreObject.Rotate(QVector3D(0, 90 * sign, 0));
    // Turning swaps the extent along z from height to width. With width 6 and height 4 the half
    // extent grows from 2 to 3, so the core moves by 1, and back by 1 on untapping.
    if (platform::Node* core = coreObject.get())
        core->SetLocalPosition(core->localPosition() +
                               QVector3D(0, 0, sign * 0.5f * (width - height)));
}

// Only the offset goes here. The pile's combinedCreature and its map entry still name this unit
// until the join that follows overwrites both.
void Battle::CombinedCreature::Separate(Creature* creature) {
    SetSize();
    creaturePosList.remove(creature);
}

// The leaving pile still hangs under the core node on return; Battle::LeaveCombinedCreature
// rehangs it straight afterwards, before the end of the frame can destroy a discarded core.
void Battle::CombinedCreature::RemoveCreature(Creature* creature) {
    Battle* battle = FunctionInstance::battle;
    creaturePosList.remove(creature);
    creature->combinedCreature = nullptr;
    if (battle)
        battle->combinedCreatureList.remove(creature);
    if (creaturePosList.size() == 1)
        Dissolve();
    else if (creaturePosList.isEmpty())
        Discard();
    else
        Display();
}

// The last member stands free where it stood, turned if the unit was.
void Battle::CombinedCreature::Dissolve() {
    Battle* battle = FunctionInstance::battle;
    // The key has to be read before the clear, which leaves no other way to reach the last pile.
    Creature* last = creaturePosList.constBegin().key();
    creaturePosList.clear();
    last->combinedCreature = nullptr;
    if (battle) {
        battle->combinedCreatureList.remove(last);
        last->zone.SetParent(battle->zone, true);
    }
    Discard();
}

// The object itself is not freed here: the battle zone owns it and drops it when a later unit is
// made and this core node is gone. Callers may therefore still use it on return.
void Battle::CombinedCreature::Discard() {
    if (Battle* battle = FunctionInstance::battle)
        battle->combinedCreatureObject.removeOne(this);
    coreObject.Destroy();
}
