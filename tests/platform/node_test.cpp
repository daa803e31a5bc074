/*
 * Checks how nodes in a scene tree are placed, moved between parents, ordered, found by path and
 * marked as changed. One fixture hangs its cards under a zone that is moved, turned and scaled, so
 * a mistake in mixing local and world values shows in the numbers. The other builds a tree with
 * repeated names for path lookups. Tests of kept values read them first, make a change and read
 * again, because a value that was not renewed can only be seen in that order.
 */
#include "platform/node.h"
#include "platform/scene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::Node;
using platform::Scene;

namespace {

// Compares by the length of the difference, since turns leave small rounding errors. Returning a
// result instead of a bool lets a failed check print both vectors.
testing::AssertionResult Near(const QVector3D& actual, const QVector3D& expected) {
    if ((actual - expected).length() < 1e-4f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") instead of ("
           << expected.x() << ", " << expected.y() << ", " << expected.z() << ")";
}

// A card lies in its x-y plane: its face looks along local -z, its top edge along +y.
QVector3D Face(const Node& card) {
    return card.TransformDirection({0, 0, -1});
}
QVector3D Top(const Node& card) {
    return card.TransformDirection({0, 1, 0});
}

class NodeTest : public testing::Test {
protected:
    // The scene comes first because the zone's initialiser already creates a node in it.
    Scene scene;
    // A zone at (1, 2, 3), turned a quarter about the vertical and scaled twice.
    Node* zone = scene.CreateNode("Zone");

    void SetUp() override {
        zone->SetLocalPosition({1, 2, 3});
        zone->SetLocalEulerAngles({0, 90, 0});
        zone->SetLocalScale({2, 2, 2});
    }
};

TEST_F(NodeTest, ChildPlacementComposesWithTheParent) {
    Node* card = scene.CreateNode("Card", zone);
    // The offset (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
    // which gives (1, 2, 1).
    card->SetLocalPosition({1, 0, 0});
    // A quarter turn about y takes +x to -z; the scale doubles the offset.
    EXPECT_TRUE(Near(card->worldPosition(), {1, 2, 1}));
    // Directions are only turned: the length stays 1 although the zone scales by 2.
    EXPECT_TRUE(Near(card->TransformDirection({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(card->worldScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(card->worldMatrix().map({0, 0, 0}), card->worldPosition()));
}

TEST_F(NodeTest, ReparentKeepingWorldPlacementRecomputesLocalValues) {
    Node* card = scene.CreateNode("Card");
    card->SetLocalPosition({5, 0, 0});
    card->SetLocalEulerAngles({30, 0, 0});
    const QMatrix4x4 before = card->worldMatrix();

    card->SetParent(zone, true);

    EXPECT_EQ(card->parent(), zone);
    EXPECT_TRUE(Near(card->worldPosition(), {5, 0, 0}));
    // A world scale of 1 under a zone that scales by 2 needs a local scale of 1 / 2.
    EXPECT_TRUE(Near(card->localScale(), {0.5f, 0.5f, 0.5f}));
    // Together with the origin checked above, the three axis ends fix the whole matrix, so turn
    // and scale are covered as well as position.
    for (const QVector3D& corner : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)})
        EXPECT_TRUE(Near(card->worldMatrix().map(corner), before.map(corner)));

    // No parent means the scene's root. The root adds no placement of its own, so the local values
    // come back to what they were before the zone.
    card->SetParent(nullptr, true);
    EXPECT_EQ(card->parent(), scene.root());
    EXPECT_TRUE(Near(card->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(card->localScale(), {1, 1, 1}));
}

TEST_F(NodeTest, ReparentWithoutKeepingWorldPlacementKeepsLocalValues) {
    Node* card = scene.CreateNode("Card");
    card->SetLocalPosition({1, 0, 0});

    card->SetParent(zone, false);

    EXPECT_TRUE(Near(card->localPosition(), {1, 0, 0}));
    // The kept local offset now counts from the zone, so the card jumps from (1, 0, 0) to (1, 2,
    // 1) in the world.
    EXPECT_TRUE(Near(card->worldPosition(), {1, 2, 1}));
}

TEST_F(NodeTest, ReparentUnderOwnSubtreeIsIgnored) {
    Node* card = scene.CreateNode("Card", zone);
    // The card already hangs under the zone, so this would close a loop, and so would the zone
    // under itself. Both calls must leave the tree as it was, since walks up the parents rely on
    // reaching an end.
    zone->SetParent(card, false);
    zone->SetParent(zone, false);
    EXPECT_EQ(zone->parent(), scene.root());
    EXPECT_EQ(card->parent(), zone);
}

TEST_F(NodeTest, WorldSettersPlaceTheNodeUnderATransformedParent) {
    Node* card = scene.CreateNode("Card", zone);
    card->SetWorldPosition({4, 5, 6});
    EXPECT_TRUE(Near(card->worldPosition(), {4, 5, 6}));

    // The zone's own quarter turn must be cancelled out: a world pitch of 90 takes the face from
    // -z to +y whatever the parent does.
    card->SetWorldEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(Face(*card), {0, 1, 0}));

    // No turn in the world is not the same as no local turn here; the local one has to undo the
    // zone's 90 degrees.
    card->SetWorldRotation(QQuaternion());
    EXPECT_TRUE(Near(Face(*card), {0, 0, -1}));
    EXPECT_TRUE(Near(Top(*card), {0, 1, 0}));
}

TEST_F(NodeTest, RotateTurnsInTheNodesOwnFrame) {
    Node* node = scene.CreateNode("Node");
    node->SetLocalEulerAngles({0, 90, 0});
    node->Rotate({90, 0, 0});
    // Own frame: x first, then the earlier y turn. A turn in the world frame would have
    // left local +z at world +x.
    EXPECT_TRUE(Near(node->TransformDirection({0, 0, 1}), {0, -1, 0}));
    // The x turn leaves local +x alone, and the earlier y turn then takes it to -z.
    EXPECT_TRUE(Near(node->TransformDirection({1, 0, 0}), {0, 0, -1}));
}

// A starting turn, a second turn made by Rotate, and the world directions in which the face and
// top edge must then point.
struct Orientation {
    const char* name;
    QVector3D base;
    QVector3D turn; // applied in the card's own frame after base
    QVector3D face;
    QVector3D top;
};

TEST_F(NodeTest, CardOrientationTriples) {
    // Within one set of angles the x turn acts before the y turn. For (-90, 180, 0) the top goes
    // from +y to -z and then round to +z, while the face stays at -y.
    const Orientation cases[] = {
        {"untouched", {0, 0, 0}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"face up", {90, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"face down", {-90, 0, 0}, {0, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {"face down, top away", {-90, 180, 0}, {0, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {"tapped face up", {0, 90, 0}, {90, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {"tapped face down", {0, 90, 0}, {-90, 0, 0}, {0, -1, 0}, {-1, 0, 0}},
    };
    for (const Orientation& c : cases) {
        SCOPED_TRACE(c.name);
        Node* card = scene.CreateNode(c.name);
        card->SetLocalEulerAngles(c.base);
        // Rotate acts in the card's frame, so its x turn comes before the base. Tapped face up: x
        // takes the face to +y and the top to +z, then the base's y turn leaves the face and takes
        // the top to +x.
        card->Rotate(c.turn);
        EXPECT_TRUE(Near(Face(*card), c.face));
        EXPECT_TRUE(Near(Top(*card), c.top));
    }
}

TEST_F(NodeTest, SiblingIndexMovesAmongSiblingsAndClamps) {
    Node* a = scene.CreateNode("A", zone);
    Node* b = scene.CreateNode("B", zone);
    Node* c = scene.CreateNode("C", zone);
    // Joins the child names in sibling order, so one string shows the whole order.
    const auto order = [&] {
        QString names;
        for (int i = 0; i < zone->childCount(); ++i)
            names += zone->child(i)->name();
        return names;
    };
    EXPECT_EQ(c->siblingIndex(), 2);

    // Moving C to the front pushes the others back by one, so A goes from 0 to 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(a->siblingIndex(), 1);

    // An index past the end means the last place and a negative one the first, so 99 gives ABC and
    // -5 then gives BAC.
    c->SetSiblingIndex(99);
    EXPECT_EQ(order(), "ABC");
    b->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "BAC");
}

// The world placement is kept once read: every move of the node or of any ancestor, and
// every move in the tree, must show in the next read of the whole chain below.
TEST_F(NodeTest, AKnownWorldFollowsEveryMoveAboveIt) {
    Node* other = scene.CreateNode("Other");
    other->SetLocalPosition({-3, 0, 1});
    Node* pile = scene.CreateNode("Pile", zone);
    pile->SetLocalPosition({0, 1, 0});
    Node* card = scene.CreateNode("Card", pile);
    card->SetLocalPosition({0.5f, 0, 0});
    card->SetLocalEulerAngles({90, 0, 0});
    // The products of the chain's local placements and turns, worked out from nothing.
    const auto turns = [](const Node* node) {
        QQuaternion world;
        for (; node; node = node->parent())
            world = node->localRotation() * world;
        return world;
    };
    // The same walk with full matrices. Each local matrix is built as move, turn, scale, which
    // means a point is scaled first and moved last.
    const auto chain = [](const Node* node) {
        QMatrix4x4 world;
        for (; node; node = node->parent()) {
            QMatrix4x4 local;
            local.translate(node->localPosition());
            local.rotate(node->localRotation());
            local.scale(node->localScale());
            world = local * world;
        }
        return world;
    };
    // The moves build on one another, so their order matters: the card is still under the pile
    // when the pile changes parents, and later hangs under the other node when that one moves.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"the zone moves",
         [&] {
             zone->SetLocalPosition({7, 0, 0});
         }},
        {"the zone turns",
         [&] {
             zone->Rotate({0, 0, 45});
         }},
        {"the zone grows",
         [&] {
             // An uneven scale above turned nodes can skew the world matrix. That is why
             // directions are compared with the product of the turns and not with the matrix.
             zone->SetLocalScale({3, 1, 1});
         }},
        {"the pile moves",
         [&] {
             pile->SetWorldPosition({0, 0, 9});
         }},
        {"the pile goes elsewhere", [&] { pile->SetParent(other, false); }},
        {"the pile goes back, kept in place", [&] { pile->SetParent(zone, true); }},
        {"the card turns",
         [&] {
             card->SetWorldEulerAngles({0, 30, 0});
         }},
        {"the card leaves the pile", [&] { card->SetParent(nullptr, true); }},
        {"the card joins the other", [&] { card->SetParent(other, false); }},
        {"the other moves",
         [&] {
             other->SetLocalPosition({0, 4, 0});
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        (void)card->worldMatrix();
        (void)pile->worldRotation();
        // The card's matrix and the pile's turn were read just before, so there are kept values
        // that this move must make out of date.
        move();
        // The pile is checked as well as the card, since a node in the middle of the chain could
        // stay stale on its own.
        for (const Node* node : {card, pile}) {
            const QMatrix4x4 expected = chain(node);
            EXPECT_TRUE(Near(node->worldPosition(), expected.map(QVector3D())));
            // The origin shows only the position; a point off all three axes also shows a wrong
            // turn or scale.
            EXPECT_TRUE(Near(node->worldMatrix().map({1, 2, 3}), expected.map({1, 2, 3})));
            EXPECT_TRUE(
                Near(node->TransformDirection({0, 0, 1}), turns(node).rotatedVector({0, 0, 1})));
        }
    }
}

TEST_F(NodeTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    Node* pile = scene.CreateNode("Pile", zone);
    Node* card = scene.CreateNode("Card", pile);
    // Hiding the zone, two levels up, leaves the card's own flag alone and changes only the answer
    // that takes the ancestors into account.
    zone->SetActive(false);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(card->activeInHierarchy());
    zone->SetActive(true);
    EXPECT_TRUE(card->activeInHierarchy());
}

TEST_F(NodeTest, ChangesBumpNodeAndSceneVersions) {
    Node* card = scene.CreateNode("Card", zone);
    // Only growth is checked, not by how much, so one change may raise a version by more than one.
    const auto node = card->version();
    const auto all = scene.version();
    card->SetLocalPosition({0, 0, 1});
    EXPECT_GT(card->version(), node);
    EXPECT_GT(scene.version(), all);

    // Taken after the move, so that setting the same position again, or activating a node that is
    // active from the start, can be seen to leave the version alone.
    const auto settled = card->version();
    card->SetLocalPosition({0, 0, 1});
    card->SetActive(true);
    EXPECT_EQ(card->version(), settled) << "an unchanged value is no change";
}

class FindTest : public testing::Test {
protected:
    // Table/Zone/Card, Table/Hand/{Card, Zone/Card}, then a top-level Card.
    Scene scene;
    // Initialisers run in this order, which also sets the sibling order: Zone before Hand, and the
    // top-level Card after Table. The expected first matches depend on it.
    Node* table = scene.CreateNode("Table");
    Node* zone = scene.CreateNode("Zone", table);
    Node* zoneCard = scene.CreateNode("Card", zone);
    Node* hand = scene.CreateNode("Hand", table);
    Node* handCard = scene.CreateNode("Card", hand);
    Node* handZone = scene.CreateNode("Zone", hand);
    Node* handZoneCard = scene.CreateNode("Card", handZone);
    Node* topCard = scene.CreateNode("Card");
};

TEST_F(FindTest, SceneFindMatchesChainsFirstDepthFirst) {
    // Zone/Card fits two places, and the one under the table's first child wins. Hand/Card must
    // not take the card in the hand's zone, whose parent is Zone. An empty path finds nothing.
    const struct {
        const char* path;
        Node* expected;
    } cases[] = {
        {"Card", zoneCard}, // pre-order reaches the deep one before the top-level one
        {"Hand/Card", handCard},   {"Zone/Card", zoneCard}, {"Hand/Zone/Card", handZoneCard},
        {"Table/Hand", hand},      {"Table/Card", nullptr}, // a chain links parents, not ancestors
        {"Zone/Missing", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(scene.Find(c.path), c.expected);
    }
}

TEST_F(FindTest, NodeFindStartsTheChainBelowTheNode) {
    // Two cards lie below the hand, and the direct child comes first.
    EXPECT_EQ(hand->Find("Card"), handCard);
    EXPECT_EQ(hand->Find("Zone/Card"), handZoneCard);
    // The node's own name is not part of the path, so a chain that begins with it finds nothing.
    EXPECT_EQ(hand->Find("Hand/Card"), nullptr);
    EXPECT_EQ(hand->Find("Hand"), nullptr);
    EXPECT_EQ(table->Find("Zone/Card"), zoneCard);
}

} // namespace

// Zone/{Pile/Card, Other/Card}: which subtrees a change shows up in.
TEST_F(NodeTest, SubtreeVersionsChangeUpTheChainOnly) {
    Node* pile = scene.CreateNode("Pile", zone);
    Node* card = scene.CreateNode("Card", pile);
    Node* other = scene.CreateNode("Other", zone);
    Node* otherCard = scene.CreateNode("Card", other);
    struct Change {
        const char* name;
        std::function<void()> make;
        // The nodes whose subtree version must differ after the step; for the other watched nodes
        // it must stay the same.
        std::vector<Node*> changed;
    };
    // The steps share one tree and run in order: the fourth hangs the card under the other node,
    // where it stays until the sixth brings it back.
    const std::vector<Change> changes = {
        {"moved",
         [&] {
             card->SetLocalPosition({1, 0, 0});
         },
         {card, pile, zone}},
        {"hidden", [&] { card->SetActive(false); }, {card, pile, zone}},
        {"moved again",
         [&] {
             // The card is hidden by now, yet its move must still count for the nodes above it.
             card->SetLocalPosition({2, 0, 0});
         },
         {card, pile, zone}},
        {"hung elsewhere", [&] { card->SetParent(other, true); }, {card, pile, other, zone}},
        {"turned under its new parent",
         [&] {
             // The old pile is not in this list: once the card has left, its changes must no
             // longer reach its former parent.
             card->Rotate({0, 10, 0});
         },
         {card, other, zone}},
        {"back and moved",
         [&] {
             // Both parents change here, the one that loses the card and the one that gains it.
             card->SetParent(pile, false);
             card->SetLocalPosition({3, 0, 0});
         },
         {card, pile, other, zone}},
        {"reordered", [&] { other->SetSiblingIndex(0); }, {other, zone}},
        {"in its place already", [&] { other->SetSiblingIndex(0); }, {}},
        {"a child added", [&] { scene.CreateNode("New", otherCard); }, {otherCard, other, zone}},
        {"destroyed",
         [&] {
             // Destroy only queues the card; processing the queue takes it out of the tree. Both
             // belong to one step so that the versions are compared after the removal.
             card->Destroy();
             scene.ProcessDestroyQueue();
         },
         {pile, zone}},
    };
    // The card is left out because the last step destroys it, and its version could not be read
    // after that. It is named in the steps' lists but not compared.
    const std::vector<Node*> all = {zone, pile, other, otherCard};
    for (const auto& [name, make, changed] : changes) {
        SCOPED_TRACE(name);
        // Taken anew before each step, in the same order as the watched nodes, so that the index
        // pairs old and new and earlier steps do not count.
        std::vector<quint64> before;
        for (Node* node : all)
            before.push_back(node->subtreeVersion());
        make();
        for (size_t i = 0; i < all.size(); ++i) {
            const bool expected =
                std::find(changed.begin(), changed.end(), all[i]) != changed.end();
            // Checked both ways: a missing change fails, and so does a change in a subtree that
            // was not touched.
            EXPECT_EQ(all[i]->subtreeVersion() != before[i], expected)
                << all[i]->name().toStdString();
        }
    }
}
