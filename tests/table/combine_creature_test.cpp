/*
 * Checks how creature piles joined into a combined unit are placed, turned, left, moved between
 * units and dissolved. Most tests summon piles with Build, which joins them by index, then act
 * through touches, buttons or direct calls and read back the unit's size, its core node and the
 * piles' parents and local positions. A member's node hangs under its unit's core node and a free
 * pile's under the battle zone, so a local position means something different in each case. Tests
 * that loop over cases open a fresh table for each one.
 */
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "combine_fixture.h"
#include "platform/node.h"
#include "zones/graveyard.h"

#include <QQuaternion>
#include <vector>

namespace combine {
namespace {

using play::PlayTable;
using CombineTest = play::PlayTest;
using spine::Near;
using spine::NumberedDeck;

// Both numbers are indices into the list Build summons; direction tells on which side of the
// target the joining pile is put.
struct Joining {
    int target;
    int joining;
    QVector2D direction;
};

// The directions are two-dimensional: x runs along the table's x axis and y along its z axis, so
// Top puts a pile at a greater z.
const QVector2D Right(1, 0);
const QVector2D Left(-1, 0);
const QVector2D Top(0, 1);

// Piles 0 .. members-1 joined as given, then the free ones.
QList<Creature*> Build(int members, const std::vector<Joining>& joins, int free = 0) {
    // The joins run in the order given, and a later one may build on an earlier one: {0, 1,
    // Right}, {1, 2, Top} puts pile 2 behind pile 1 and so makes an L.
    QList<Creature*> piles = Summon(members);
    for (const Joining& join : joins)
        Join(piles[join.target], piles[join.joining], join.direction);
    // Free piles are summoned after the joins, so free pile i has index members + i and the unit
    // has to make room for it.
    piles << Summon(free);
    return piles;
}

::testing::AssertionResult Turned(const platform::Node* node, float degrees) {
    const QQuaternion expected = QQuaternion::fromEulerAngles(0, degrees, 0);
    const QQuaternion actual = node->localRotation();
    // A quaternion and its negative stand for the same rotation, so either sign is accepted.
    if (qFuzzyCompare(actual, expected) || qFuzzyCompare(actual, -expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "turned by " << actual.toEulerAngles().y();
}

// The expected numbers follow from a cell of 1.75 by 2.5 for a member, with positions measured
// from the average of the occupied cells. In the L, the cells' x values are 0, 1.75 and 1.75,
// average 7/6, which gives -7/6, 7/12 and 7/12; their z values are 0, 0 and 2.5, average 5/6,
// which gives -5/6, -5/6 and 5/3. The width is at least the height: two piles one behind the other
// fill a single column, yet the unit counts as 5 wide.
TEST(CombineLayout, SizesMembersAndTheCombinedRow) {
    struct Case {
        const char* name;
        int members;
        std::vector<Joining> joins;
        int free;
        float width;
        float height;
        std::vector<QVector3D> memberPositions;
        QVector3D core;
        std::vector<QVector3D> freePositions;
    };
    // Free piles stand 2.6 apart, six to a row, the rows centred on -0.8 when full or alone. Units
    // come beyond them: a core's z is 2.6 for each free row plus half of what its height exceeds
    // 2.5. With seven free piles and a height of 5 that is 5.2 + 1.25 = 6.45.
    const Case cases[] = {
        {"side by side, no free creature",
         2,
         {{0, 1, Right}},
         0,
         3.5f,
         2.5f,
         {{-0.875f, 0, 0}, {0.875f, 0, 0}},
         {0.425f, 0, 0},
         {}},
        {"one behind the other, three free creatures",
         2,
         {{0, 1, Top}},
         3,
         5.0f,
         5.0f,
         {{0, 0, -1.25f}, {0, 0, 1.25f}},
         {0.425f, 0, 3.85f},
         {{-3.4f, 0, 0}, {-0.8f, 0, 0}, {1.8f, 0, 0}}},
        {"an L of three, no free creature",
         3,
         {{0, 1, Right}, {1, 2, Top}},
         0,
         5.0f,
         5.0f,
         {{-7.0f / 6, 0, -5.0f / 6}, {7.0f / 12, 0, -5.0f / 6}, {7.0f / 12, 0, 5.0f / 3}},
         {0.425f, 0, 1.25f},
         {}},
        {"an L of three beyond two rows of free creatures",
         3,
         {{0, 1, Right}, {1, 2, Top}},
         7,
         5.0f,
         5.0f,
         {{-7.0f / 6, 0, -5.0f / 6}, {7.0f / 12, 0, -5.0f / 6}, {7.0f / 12, 0, 5.0f / 3}},
         {0.425f, 0, 6.45f},
         {{-7.3f, 0, 0},
          {-4.7f, 0, 0},
          {-2.1f, 0, 0},
          {0.5f, 0, 0},
          {3.1f, 0, 0},
          {5.7f, 0, 0},
          {-7.3f, 0, 2.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(12), 0, 0);
        const QList<Creature*> piles = Build(c.members, c.joins, c.free);
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(battle()->combinedCreatures().size(), 1);
        const Battle::CombinedCreature* unit = battle()->combinedCreatures().first();
        EXPECT_FLOAT_EQ(unit->width, c.width);
        EXPECT_FLOAT_EQ(unit->height, c.height);
        EXPECT_EQ(Core(unit)->name(), QStringLiteral("CombinedCreature"));
        EXPECT_EQ(Core(unit)->parent(), battle()->zone.get());
        EXPECT_TRUE(Near(CorePosition(unit), c.core));
        for (int i = 0; i < c.members; ++i) {
            SCOPED_TRACE(i);
            // Membership is kept twice, in the pile's pointer to its unit and in the parent of its
            // node, and the two have to agree.
            EXPECT_EQ(piles[i]->combinedCreature, unit);
            EXPECT_EQ(piles[i]->zone.get()->parent(), Core(unit));
            EXPECT_TRUE(Near(LocalPosition(piles[i]), c.memberPositions[i]));
        }
        for (int i = 0; i < c.free; ++i) {
            SCOPED_TRACE(c.members + i);
            const Creature* pile = piles[c.members + i];
            EXPECT_EQ(pile->combinedCreature, nullptr);
            EXPECT_EQ(pile->zone.get()->parent(), battle()->zone.get());
            EXPECT_TRUE(Near(LocalPosition(pile), c.freePositions[i]));
        }
    }
}

// The unit turns as a whole through its core node, so the members' own rotations and flags stay as
// they were while their cards point elsewhere in the world.
TEST_F(CombineTest, ADoubleTouchTurnsAndShiftsTheWholeUnitAndBack) {
    table.Open(NumberedDeck(5), 0, 0);
    const QList<Creature*> piles = Build(2, {{0, 1, Right}});
    const Battle::CombinedCreature* unit = piles[0]->combinedCreature;
    struct Step {
        const char* name;
        bool tapped;
        float degrees;
        QVector3D core;
        QVector3D top;
    };
    // Turning by 90 degrees about y takes a card's top from +z to +x. The core also moves by 0.5
    // in z, which is half the difference between the unit's width of 3.5 and height of 2.5, and
    // moves back when untapped.
    const Step steps[] = {
        {"first double touch: tapped", true, 90, {0.425f, 0, 0.5f}, {1, 0, 0}},
        {"second double touch: untapped", false, 0, {0.425f, 0, 0}, {0, 0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The second member is touched, not the base, to show that a touch on either reaches the
        // unit.
        DoubleTouch(table, piles[1]->cards.first());
        EXPECT_EQ(unit->tapped(), step.tapped);
        EXPECT_TRUE(Turned(Core(unit), step.degrees));
        EXPECT_TRUE(Near(CorePosition(unit), step.core));
        for (const Creature* pile : piles) {
            EXPECT_FALSE(pile->isTapped) << "a member's own flag changed";
            EXPECT_TRUE(Turned(pile->zone.get(), 0));
            EXPECT_TRUE(Near(spine::Top(*pile->cards.first()), step.top));
        }
    }
}

TEST_F(CombineTest, ATappedUnitStaysTappedAndTheNextLayoutKeepsItsTurnButNotItsShift) {
    table.Open(NumberedDeck(5), 0, 0);
    const QList<Creature*> piles = Build(2, {{0, 1, Right}});
    const Battle::CombinedCreature* unit = piles[0]->combinedCreature;
    DoubleTouch(table, piles[0]->cards.first());
    // The button for untapping creatures does not reach a combined unit.
    table.Press(QStringLiteral("OtherButton/UntapCreature"));
    EXPECT_TRUE(unit->tapped());
    EXPECT_TRUE(Turned(Core(unit), 90));
    // A new free pile makes the zone lay itself out again. The core goes to z = 2.6, past the one
    // free row, and not to 3.1, as it would with the tapped shift of 0.5 added.
    Summon(1);
    EXPECT_TRUE(Near(CorePosition(unit), QVector3D(0.425f, 0, 2.6f)));
    EXPECT_TRUE(Turned(Core(unit), 90));
}

// OntoBattleZone leaves the pile on the table as a free creature. The other two both use the
// graveyard button and differ only in the card's isFlipped flag.
enum class Leaving { ToGraveyard, OntoBattleZone, LastCardAlone };

// A single remaining member does not make a unit: it becomes a free pile again, while a unit with
// two left is laid out anew around them.
TEST(CombineLeaving, AUnitLeftWithOneMemberDissolvesAndItsCoreGoesAtTheFrameEnd) {
    struct Case {
        const char* name;
        int members; // in a row, each to the right of the one before
        Leaving leaving;
        bool dissolves;
        // The piles on the battle zone afterwards, by index, and where they stand
        // (under the battle zone when the unit dissolved, else under the core).
        std::vector<int> left;
        std::vector<QVector3D> positions;
    };
    const Case cases[] = {
        {"two members, one to the graveyard", 2, Leaving::ToGraveyard, true, {0}, {{-0.8f, 0, 0}}},
        {"two members, one moved onto the battle zone",
         2,
         Leaving::OntoBattleZone,
         true,
         {0, 1},
         {{-2.1f, 0, 0}, {0.5f, 0, 0}}},
        {"two members, the face-down only card of one moved alone",
         2,
         Leaving::LastCardAlone,
         true,
         {0},
         {{-0.8f, 0, 0}}},
        {"three members, one to the graveyard",
         3,
         Leaving::ToGraveyard,
         false,
         {0, 1},
         {{-0.875f, 0, 0}, {0.875f, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(6), 0, 0);
        std::vector<Joining> joins;
        // Each pile joins the one before it, so three members form a row 5.25 wide, which shrinks
        // to 3.5 once the last has gone.
        for (int i = 1; i < c.members; ++i)
            joins.push_back({i - 1, i, Right});
        const QList<Creature*> piles = Build(c.members, joins);
        Battle::CombinedCreature* unit = piles[0]->combinedCreature;
        // Taken before the move because the unit may be gone afterwards; the reference turns false
        // once its node is destroyed, where a plain pointer would dangle.
        const platform::NodeRef core = unit->coreObject;
        Card* card = piles.last()->cards.first();
        table.Wait(0.5);
        table.Touch(card);
        // Set after the touch and before the button, so the card is already selected when it
        // counts as flipped.
        if (c.leaving == Leaving::LastCardAlone)
            card->isFlipped = true;
        table.Press(c.leaving == Leaving::OntoBattleZone ? QStringLiteral("MoveButton/Move2BZ")
                                                         : QStringLiteral("MoveButton/Move2GZ"));
        // The size has to be right before the loop below uses creatures by index.
        ASSERT_EQ(battle()->creatures.size(), static_cast<qsizetype>(c.left.size()));
        // The cast gives both branches of the conditional one pointer type. Moved onto the battle
        // zone, the card stays in the very pile it was in; only the pile's unit changes.
        EXPECT_EQ(card->current, c.leaving == Leaving::OntoBattleZone
                                     ? static_cast<Zone*>(piles.last())
                                     : FunctionInstance::graveyard);
        if (c.dissolves) {
            EXPECT_TRUE(battle()->combinedCreatures().isEmpty());
            EXPECT_FALSE(core) << "the core node stayed";
        } else {
            // Comparing pointers shows that the unit is the same object, not one built again from
            // the two members.
            EXPECT_EQ(battle()->combinedCreatures(), QList<Battle::CombinedCreature*>{unit});
            EXPECT_FLOAT_EQ(unit->width, 3.5f);
            ASSERT_TRUE(core);
        }
        for (size_t i = 0; i < c.left.size(); ++i) {
            SCOPED_TRACE(i);
            const Creature* pile = piles[c.left[i]];
            EXPECT_EQ(battle()->creatures[static_cast<qsizetype>(i)], pile);
            // Destroying a node takes its children along, so a pile left under the core node would
            // lose its own node here.
            ASSERT_TRUE(pile->zone) << "a pile went with the core node";
            EXPECT_TRUE(pile->cards.first()->cardObject);
            EXPECT_EQ(pile->combinedCreature, c.dissolves ? nullptr : unit);
            EXPECT_EQ(pile->zone.get()->parent(), c.dissolves ? battle()->zone.get() : core.get());
            EXPECT_TRUE(Near(LocalPosition(pile), c.positions[i]));
        }
    }
}

// Calls the battle zone directly, with no frame in between, so that the state between the move and
// the frame's end can be seen.
TEST_F(CombineTest, TheCoreNodeOfADissolvedUnitGoesOnlyAtTheEndOfTheFrame) {
    table.Open(NumberedDeck(5), 0, 0);
    const QList<Creature*> piles = Build(2, {{0, 1, Right}});
    const platform::NodeRef core = piles[0]->combinedCreature->coreObject;
    battle()->MoveCreatuer(piles[1], FunctionInstance::graveyard);
    ASSERT_TRUE(core) << "the core node went at once";
    EXPECT_TRUE(core.get()->destroyPending());
    // The remaining pile is moved out from under the core node at once, while that node still
    // waits to be destroyed; this is what lets the pile outlive it.
    EXPECT_EQ(piles[0]->zone.get()->parent(), battle()->zone.get());
    table.Frames(1);
    EXPECT_FALSE(core);
    EXPECT_TRUE(piles[0]->zone);
}

// Leaving by joining another unit differs from leaving for another zone: the old unit keeps its
// place in the list, its width and its last member's position, even with one member left.
TEST_F(CombineTest, AMemberThatJoinsAnotherUnitLeavesItsOldUnitAsItWas) {
    table.Open(NumberedDeck(6), 0, 0);
    const QList<Creature*> piles = Build(4, {{0, 1, Right}, {2, 3, Right}});
    Battle::CombinedCreature* a = piles[0]->combinedCreature;
    Battle::CombinedCreature* b = piles[2]->combinedCreature;
    const QVector3D kept = LocalPosition(piles[0]);

    Join(piles[2], piles[1], Top);
    EXPECT_EQ(battle()->combinedCreatures(), (QList<Battle::CombinedCreature*>{a, b}));
    EXPECT_EQ(piles[1]->combinedCreature, b);
    EXPECT_EQ(piles[1]->zone.get()->parent(), Core(b));
    EXPECT_EQ(piles[0]->combinedCreature, a);
    EXPECT_TRUE(Near(LocalPosition(piles[0]), kept));
    // A layout for one member would have changed the width, so 3.5 is still the size for two.
    EXPECT_FLOAT_EQ(a->width, 3.5f) << "A was laid out anew";
    EXPECT_FLOAT_EQ(b->width, 5.0f);
    EXPECT_FLOAT_EQ(b->height, 5.0f);
    // Only the row of units is laid out again. Each unit has a gap of 0.85 before it and the whole
    // is centred: 0.85 + 3.5 + 0.85 + 5 = 10.2, so the row starts at -5.1. The first core is at
    // -5.1 + 0.85 + 1.75 = -2.5, the second at -2.5 + 1.75 + 0.85 + 2.5 = 2.6.
    EXPECT_TRUE(Near(CorePosition(a), QVector3D(-2.5f, 0, 0)));
    EXPECT_TRUE(Near(CorePosition(b), QVector3D(2.6f, 0, 1.25f)));

    const platform::NodeRef core = a->coreObject;
    // Taking the last member away ends the unit, and the other one then stands alone at x = 0.425,
    // half of its leading gap.
    battle()->MoveCreatuer(piles[0], FunctionInstance::graveyard);
    EXPECT_EQ(battle()->combinedCreatures(), QList<Battle::CombinedCreature*>{b});
    EXPECT_TRUE(Near(CorePosition(b), QVector3D(0.425f, 0, 1.25f)));
    table.Frames(1);
    EXPECT_FALSE(core) << "the emptied unit stayed";
}

// The first join leaves the old unit with one member, which it survives; the second takes that one
// too, and only then does the unit go.
TEST_F(CombineTest, AUnitWhoseLastMemberJoinsAnotherGoes) {
    table.Open(NumberedDeck(6), 0, 0);
    const QList<Creature*> piles = Build(4, {{0, 1, Right}, {2, 3, Right}});
    Battle::CombinedCreature* b = piles[2]->combinedCreature;
    const platform::NodeRef core = piles[0]->combinedCreature->coreObject;
    Join(piles[2], piles[1], Top);
    Join(piles[3], piles[0], Top);
    EXPECT_EQ(battle()->combinedCreatures(), QList<Battle::CombinedCreature*>{b});
    // The four members form a square of two by two, counted as 5 by 5, hence the same core
    // position as for an L standing alone.
    EXPECT_TRUE(Near(CorePosition(b), QVector3D(0.425f, 0, 1.25f)));
    table.Frames(1);
    EXPECT_FALSE(core);
    for (const Creature* pile : piles) {
        ASSERT_TRUE(pile->zone);
        EXPECT_EQ(pile->zone.get()->parent(), Core(b));
    }
}

// The old cell has to be given up before the sizes are worked out, or the pile would count twice
// and shift the centre.
TEST(CombineReplacing, AMemberPlacedAgainInItsOwnUnitTakesItsNewPlace) {
    struct Case {
        const char* name;
        int members;
        std::vector<Joining> joins;
        Joining again;
        float width;
        float height;
        std::vector<QVector3D> positions;
    };
    // In the second case the row behind empties, so the height falls back from 5 to 2.5, while
    // three columns of 1.75 make the width 5.25. The base is then the middle of the row and lies
    // at 0.
    const Case cases[] = {
        {"from the right to the top of the base",
         2,
         {{0, 1, Right}},
         {0, 1, Top},
         5.0f,
         5.0f,
         {{0, 0, -1.25f}, {0, 0, 1.25f}}},
        {"the top of an L to the left of the base",
         3,
         {{0, 1, Right}, {1, 2, Top}},
         {0, 2, Left},
         5.25f,
         2.5f,
         {{0, 0, 0}, {1.75f, 0, 0}, {-1.75f, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const QList<Creature*> piles = Build(c.members, c.joins);
        const Battle::CombinedCreature* unit = piles[0]->combinedCreature;
        Join(piles[c.again.target], piles[c.again.joining], c.again.direction);
        EXPECT_EQ(battle()->combinedCreatures().size(), 1);
        EXPECT_FLOAT_EQ(unit->width, c.width);
        EXPECT_FLOAT_EQ(unit->height, c.height);
        for (int i = 0; i < c.members; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(piles[i]->combinedCreature, unit);
            EXPECT_TRUE(Near(LocalPosition(piles[i]), c.positions[i]));
        }
    }
}

// Joining clears the tapped state of a pile whichever side of the join it is on, and the new unit
// does not take that state over.
TEST(CombineJoining, ATappedPileLiesStraightInItsUnit) {
    struct Case {
        const char* name;
        int tapped; // the pile tapped before the join
    };
    const Case cases[] = {
        {"a tapped pile joins", 1},
        {"a tapped pile is the target", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const QList<Creature*> piles = Summon(2);
        // Taps the pile while it is still free; once joined, a double touch turns the unit
        // instead.
        piles[c.tapped]->DoubleClick(nullptr);
        ASSERT_TRUE(piles[c.tapped]->isTapped);
        Join(piles[0], piles[1], Right);
        const Battle::CombinedCreature* unit = piles[0]->combinedCreature;
        EXPECT_FALSE(unit->tapped());
        for (const Creature* pile : piles) {
            EXPECT_FALSE(pile->isTapped);
            EXPECT_TRUE(Turned(pile->zone.get(), 0));
            EXPECT_TRUE(Near(spine::Top(*pile->cards.first()), QVector3D(0, 0, 1)));
        }
    }
}

// The two units differ in shape, one side by side and one in depth. Both core nodes must be gone
// as well as the list entries, which the references taken before the press can tell.
TEST_F(CombineTest, ResetDissolvesEveryUnit) {
    table.Open(NumberedDeck(10), 0, 0);
    const QList<Creature*> piles = Build(4, {{0, 1, Right}, {2, 3, Top}});
    const platform::NodeRef first = piles[0]->combinedCreature->coreObject;
    const platform::NodeRef second = piles[2]->combinedCreature->coreObject;
    table.Press(QStringLiteral("Reset"));
    EXPECT_TRUE(battle()->creatures.isEmpty());
    EXPECT_TRUE(battle()->combinedCreatures().isEmpty());
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

} // namespace
} // namespace combine
