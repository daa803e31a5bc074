/*
 * Gives the combine tests short ways to set up piles, work the dialog's controls by path and read
 * the result. The helpers look up the battle zone and the dialog through FunctionInstance on each
 * call, so a table must be open first.
 */
#include "combine_fixture.h"

#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "platform/dropdown.h"
#include "platform/node.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"

#include <gtest/gtest.h>

namespace combine {

Battle* battle() {
    return FunctionInstance::battle;
}

QList<Creature*> Summon(int count) {
    QList<Creature*> piles;
    for (int i = 0; i < count; ++i)
        piles << play::Summon();
    return piles;
}

void Join(Creature* target, Creature* joining, const QVector2D& direction) {
    battle()->CombineCreature(target, joining->cards.first(), direction);
}

// Relative to the parent node: for a joined pile that is the unit's core node, so the value is its
// offset within the unit.
QVector3D LocalPosition(const Creature* pile) {
    return pile->zone.get()->localPosition();
}

QVector3D CorePosition(const Battle::CombinedCreature* unit) {
    return unit->coreObject.get()->localPosition();
}

platform::Node* Core(const Battle::CombinedCreature* unit) {
    return unit->coreObject.get();
}

void DoubleTouch(play::PlayTable& table, Card* card) {
    table.Touch(card);
    table.Touch(card);
    table.Wait(0.5);
}

void SetToggle(const QString& path, bool on) {
    platform::UiElement* element = play::Element(path);
    // A failed ASSERT leaves only this helper; the calling test runs on, already marked as failed.
    ASSERT_TRUE(element && element->toggle()) << "no toggle at " << path.toStdString();
    EXPECT_TRUE(element->toggle()->UserSet(on)) << path.toStdString() << " is not shown";
}

void Choose(const QString& path, int index) {
    platform::UiElement* element = play::Element(path);
    ASSERT_TRUE(element && element->dropdown()) << "no drop-down at " << path.toStdString();
    EXPECT_TRUE(element->dropdown()->UserChoose(index)) << path.toStdString() << " is not shown";
}

QStringList Options() {
    const platform::Dropdown* target = FunctionInstance::combine->Target();
    // A missing drop-down reads the same as one without options.
    return target ? target->options() : QStringList();
}

bool DialogOpen() {
    return play::Shown(QStringLiteral("Combine"));
}

bool CoversUp() {
    return play::Shown(QStringLiteral("MoveCover")) && play::Shown(QStringLiteral("OtherCover"));
}

// Not the negation of CoversUp: with just one cover shown, both return false.
bool CoversDown() {
    return !play::Shown(QStringLiteral("MoveCover")) && !play::Shown(QStringLiteral("OtherCover"));
}

} // namespace combine
