/*
 * Drives the platform's node scene through its public calls and checks what can be seen from
 * outside. Frame() runs the start pass, the update pass and the destroy queue in that order, and
 * Recorders write to a log, so the tests compare whole call sequences. The tests for destruction
 * hold NodeRefs, because a plain Node pointer dangles once the queue has run. A seeded random run
 * compares the lists the scene keeps with a fresh walk of the tree, and the raycast tests place
 * boxes along a ray and ask which node is hit.
 */
#include "platform/box_collider.h"
#include "platform/light.h"
#include "platform/node.h"
#include "platform/scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using platform::Behaviour;
using platform::BoxCollider;
using platform::Node;
using platform::NodeRef;
using platform::Ray;
using platform::Scene;

namespace {

using Log = std::vector<std::string>;

// Writes "name.Start", "name.Update" and "name.Touch" to a shared log; the hooks let a test
// act in the middle of a frame.
class Recorder : public Behaviour {
public:
    // Keeps a reference to the log, not a copy, so recorders given the same log write into one
    // sequence and the order between different behaviours can be compared.
    Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    float lastDt = 0;

    void Start() override {
        // The entry goes in before the hook runs, so whatever the hook sets off is logged after
        // it.
        log_.push_back(name_ + ".Start");
        if (onStart)
            onStart();
    }
    void Update(float dt) override {
        lastDt = dt;
        log_.push_back(name_ + ".Update");
        if (onUpdate)
            onUpdate();
    }
    void OnTouch() override { log_.push_back(name_ + ".Touch"); }

private:
    Log& log_;
    std::string name_;
};

class SceneTest : public testing::Test {
protected:
    Scene scene;
    Log log;

    // Clears the log first, so the result holds only what this frame wrote. The destroy queue
    // comes last, which is why a node destroyed before or during the frame can still update in it.
    // The log is returned as a copy, so a later frame doesn't change a result already taken.
    Log Frame(float dt = 1.0f / 60) {
        log.clear();
        scene.StartNewBehaviours();
        scene.UpdateBehaviours(dt);
        scene.ProcessDestroyQueue();
        return log;
    }
};

// Destroy only marks and queues: until the queue runs, the handle is full and the path still
// resolves. Card was never destroyed itself and goes because it hangs below Zone. After that both
// are checked through their handles, since the plain pointers no longer point at live nodes.
TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrame) {
    Node* zone = scene.CreateNode("Zone");
    const NodeRef zoneRef = zone->ref();
    const NodeRef cardRef = scene.CreateNode("Card", zone)->ref();

    zone->Destroy();
    EXPECT_TRUE(zoneRef);
    EXPECT_TRUE(zone->destroyPending());
    EXPECT_EQ(scene.Find("Zone/Card"), cardRef.get());

    scene.ProcessDestroyQueue();
    EXPECT_FALSE(zoneRef);
    EXPECT_FALSE(cardRef);
    EXPECT_EQ(zoneRef.get(), nullptr);
    EXPECT_EQ(scene.root()->childCount(), 0);
}

// Inner hangs below Card and goes with it, while Card's sibling stays, so Zone's count falls from
// two to one.
TEST_F(SceneTest, DestroyingANestedNodeLeavesTheRestOfTheTree) {
    Node* zone = scene.CreateNode("Zone");
    const NodeRef kept = scene.CreateNode("Kept", zone)->ref();
    const NodeRef card = scene.CreateNode("Card", zone)->ref();
    scene.CreateNode("Inner", card.get());
    card.Destroy();
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(card);
    EXPECT_TRUE(kept);
    EXPECT_EQ(zone->childCount(), 1);
}

// What goes with a destroyed node is settled when the queue runs, not when Destroy is called:
// Moved has left Zone by then and stays, Stayed has not and goes.
TEST_F(SceneTest, ChildHungElsewhereBeforeTheEndOfTheFrameSurvives) {
    Node* zone = scene.CreateNode("Zone");
    Node* other = scene.CreateNode("Other");
    const NodeRef moved = scene.CreateNode("Moved", zone)->ref();
    const NodeRef stayed = scene.CreateNode("Stayed", zone)->ref();

    zone->Destroy();
    moved.SetParent(other->ref(), false);
    scene.ProcessDestroyQueue();

    // An ASSERT, because the next line dereferences the node behind the handle.
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved.get()->parent(), other);
    EXPECT_FALSE(stayed);
}

// The reverse of the case above: Card was never destroyed itself, but it hangs below Zone when the
// queue runs.
TEST_F(SceneTest, NodeMovedUnderAQueuedNodeGoesWithIt) {
    Node* zone = scene.CreateNode("Zone");
    const NodeRef card = scene.CreateNode("Card")->ref();
    zone->Destroy();
    card.SetParent(zone->ref(), false);
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(card);
}

// Card is asked to go three times and its parent once, with the parent queued in between, so the
// queue must cope with a node it has already deleted. The plain pointers are used only before the
// first run. The second run must find nothing left to do.
TEST_F(SceneTest, DestroyingTwiceOrWithAQueuedAncestorIsHarmless) {
    Node* zone = scene.CreateNode("Zone");
    Node* card = scene.CreateNode("Card", zone);
    const NodeRef cardRef = card->ref();
    card->Destroy();
    card->Destroy();
    zone->Destroy();
    cardRef.Destroy();
    scene.ProcessDestroyQueue();
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(cardRef);
    EXPECT_EQ(scene.root()->childCount(), 0);
}

TEST_F(SceneTest, CallsThroughAnEmptyHandleDoNothing) {
    const NodeRef parent = scene.CreateNode("Parent")->ref();
    const NodeRef gone = scene.CreateNode("Gone")->ref();
    gone.Destroy();
    scene.ProcessDestroyQueue();

    // Two ways of being empty are tried: a handle whose node was destroyed and one that never had
    // a node. Both must behave alike and compare equal.
    for (const NodeRef& empty : {gone, NodeRef()}) {
        empty.SetActive(false);
        // The parent is a live node, so a call that did get through would show in its child count
        // below.
        empty.SetParent(parent, true);
        empty.SetLocalPosition({1, 2, 3});
        empty.SetLocalRotation(QQuaternion::fromEulerAngles(0, 90, 0));
        empty.SetWorldRotation(QQuaternion::fromEulerAngles(90, 0, 0));
        empty.Rotate({0, 0, 90});
        empty.Destroy();
        EXPECT_EQ(empty.get(), nullptr);
    }
    EXPECT_EQ(parent.get()->childCount(), 0);
    EXPECT_TRUE(gone == NodeRef());
}

// Card starts below Zone, so ending up at the root shows that the empty handle was taken as a
// request and not ignored.
TEST_F(SceneTest, EmptyParentHandleMeansTheSceneRoot) {
    Node* zone = scene.CreateNode("Zone");
    const NodeRef card = scene.CreateNode("Card", zone)->ref();
    card.SetParent(NodeRef(), false);
    EXPECT_EQ(card.get()->parent(), scene.root());
}

TEST_F(SceneTest, DestructionBumpsTheSceneVersion) {
    scene.CreateNode("Zone")->Destroy();
    // Read after Destroy has been called, so the growth checked below comes from the removal
    // itself and not from the queuing.
    const auto before = scene.version();
    scene.ProcessDestroyQueue();
    EXPECT_GT(scene.version(), before);
}

// B is added before A, yet A comes first in the log: the order is that of the nodes in the tree,
// not that of adding. Every Start of the frame comes before its first Update, and the second frame
// has no Start at all.
TEST_F(SceneTest, BehavioursStartOnceThenUpdateInTreeOrder) {
    Node* first = scene.CreateNode("First");
    Node* second = scene.CreateNode("Second");
    second->AddComponent<Recorder>(log, "B");
    auto* a = first->AddComponent<Recorder>(log, "A");

    // 0.25 is exact in binary, so the time step can be compared with plain equality below.
    EXPECT_EQ(Frame(0.25f), (Log{"A.Start", "B.Start", "A.Update", "B.Update"}));
    EXPECT_TRUE(a->started());
    EXPECT_EQ(a->lastDt, 0.25f);
    EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update"}));
}

// C is added during the start pass and D during the update pass. Neither may start or update in
// that frame, so the first log holds A alone. In the second, C comes before D because its node
// comes before Late in the tree.
TEST_F(SceneTest, BehaviourAddedDuringAFrameStartsInTheNext) {
    Node* node = scene.CreateNode("Node");
    auto* a = node->AddComponent<Recorder>(log, "A");
    a->onStart = [&] { node->AddComponent<Recorder>(log, "C"); };
    bool late = false;
    a->onUpdate = [&] {
        // Update runs every frame, so the flag makes sure that D is added only once. The start
        // hook needs no such guard, as Start runs once.
        if (!std::exchange(late, true))
            scene.CreateNode("Late")->AddComponent<Recorder>(log, "D");
    };

    EXPECT_EQ(Frame(), (Log{"A.Start", "A.Update"}));
    EXPECT_EQ(Frame(), (Log{"C.Start", "D.Start", "A.Update", "C.Update", "D.Update"}));
}

// Two ways of being held back: A is enabled but its node lies below an inactive one, and B is
// disabled on an active node. Each gets its Start in the first frame that finds it both enabled
// and active, together with its first Update.
TEST_F(SceneTest, DisabledOrInactiveBehavioursWait) {
    Node* zone = scene.CreateNode("Zone");
    Node* card = scene.CreateNode("Card", zone);
    auto* a = card->AddComponent<Recorder>(log, "A");
    auto* b = scene.CreateNode("Other")->AddComponent<Recorder>(log, "B");
    zone->SetActive(false);
    b->SetEnabled(false);

    EXPECT_EQ(Frame(), Log{});
    EXPECT_FALSE(a->started());

    zone->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"A.Start", "A.Update"}));
    b->SetEnabled(true);
    // A has started by now, so hiding its parent only stops its updates, while B, just enabled,
    // starts in the same frame.
    zone->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"B.Start", "B.Update"}));
}

// Frames with nothing new to start pass over the start; enabling a behaviour, with nothing
// else changed in the tree, is new.
TEST_F(SceneTest, BehaviourEnabledWithNothingElseChangedStartsInTheNextFrame) {
    auto* a = scene.CreateNode("A")->AddComponent<Recorder>(log, "A");
    auto* b = scene.CreateNode("B")->AddComponent<Recorder>(log, "B");
    b->SetEnabled(false);
    // B is passed over here and in the next frame, so by the time it is enabled there has been a
    // frame with nothing to start.
    EXPECT_EQ(Frame(), (Log{"A.Start", "A.Update"}));
    EXPECT_EQ(Frame(), Log{"A.Update"});
    b->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"B.Start", "A.Update", "B.Update"}));
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), Log{"B.Update"});
    // Enabling a behaviour that has already started brings back its updates without a second
    // Start.
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update"}));
}

// Whether a behaviour may update is checked when its turn comes, not once at the start of the
// pass. A stands before B in the tree, so hiding Second from A's update is in time to stop B in
// the same frame.
TEST_F(SceneTest, BehaviourDeactivatedEarlierInTheFrameSkipsItsUpdate) {
    Node* first = scene.CreateNode("First");
    Node* second = scene.CreateNode("Second");
    auto* a = first->AddComponent<Recorder>(log, "A");
    second->AddComponent<Recorder>(log, "B");
    // This frame gets both Starts out of the way, so the next one shows updates only.
    Frame();
    a->onUpdate = [&] { second->SetActive(false); };
    EXPECT_EQ(Frame(), Log{"A.Update"});
}

// The queue runs after the updates, so a node destroyed between two frames gets one more update
// and is gone when that frame ends.
TEST_F(SceneTest, NodeWaitingForDestructionStillUpdatesThisFrame) {
    Node* node = scene.CreateNode("Node");
    const NodeRef ref = node->ref();
    node->AddComponent<Recorder>(log, "A");
    Frame();
    node->Destroy();
    EXPECT_EQ(Frame(), Log{"A.Update"});
    EXPECT_FALSE(ref);
    EXPECT_EQ(Frame(), Log{});
}

// The scene keeps its list of behaviours between frames; each change of the tree between
// two frames must show in the next one.
TEST_F(SceneTest, EveryChangeOfTheTreeShowsInTheNextFrame) {
    Node* zone = scene.CreateNode("Zone");
    Node* hidden = scene.CreateNode("Hidden");
    hidden->SetActive(false);
    Node* a = scene.CreateNode("A", zone);
    a->AddComponent<Recorder>(log, "A");
    Node* b = scene.CreateNode("B", zone);
    b->AddComponent<Recorder>(log, "B");
    EXPECT_EQ(Frame(), (Log{"A.Start", "B.Start", "A.Update", "B.Update"}));

    // The steps build on each other: each expected log describes the tree as all the steps so far
    // left it, so they can't be reordered or run alone. After "destroyed", B and C still update
    // once because the queue runs last; "gone" changes nothing and shows the frame after. Hidden
    // was made after Zone, so A, once moved there, comes behind everything in Zone.
    const std::tuple<const char*, std::function<void()>, Log> steps[] = {
        {"reordered", [&] { b->SetSiblingIndex(0); }, {"B.Update", "A.Update"}},
        {"moved under a hidden node", [&] { a->SetParent(hidden, false); }, {"B.Update"}},
        {"shown again", [&] { hidden->SetActive(true); }, {"B.Update", "A.Update"}},
        {"given another behaviour",
         [&] { b->AddComponent<Recorder>(log, "C"); },
         {"C.Start", "B.Update", "C.Update", "A.Update"}},
        {"a new node first",
         [&] {
             Node* d = scene.CreateNode("D", zone);
             d->AddComponent<Recorder>(log, "D");
             d->SetSiblingIndex(0);
         },
         {"D.Start", "D.Update", "B.Update", "C.Update", "A.Update"}},
        {"destroyed", [&] { b->Destroy(); }, {"D.Update", "B.Update", "C.Update", "A.Update"}},
        {"gone", [] {}, {"D.Update", "A.Update"}},
    };
    for (const auto& [name, step, expected] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(Frame(), expected);
    }
}

// What the kept lists must hold: a plain walk of the active nodes, depth first.
struct WalkedLists {
    std::vector<Behaviour*> behaviours;
    std::vector<std::pair<const Node*, const BoxCollider*>> colliders;
    // The first light the walk meets, null if it meets none.
    const platform::Light* light = nullptr;
};

// An inactive node ends the walk for its whole subtree. A node's own components come before those
// of its children, and both are taken in their stored order. Whether a behaviour is enabled is not
// looked at, so a disabled one on an active node would be listed too.
void WalkActive(const Node& node, WalkedLists& lists) {
    if (!node.activeSelf())
        return;
    for (const auto& component : node.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            lists.behaviours.push_back(behaviour);
        else if (auto* box = dynamic_cast<const BoxCollider*>(component.get()))
            lists.colliders.emplace_back(&node, box);
        else if (auto* light = dynamic_cast<const platform::Light*>(component.get());
                 light && !lists.light)
            lists.light = light;
    }
    for (int i = 0; i < node.childCount(); ++i)
        WalkActive(*node.child(i), lists);
}

// The lists are gathered again from the parts of the tree that changed; after any mix of
// changes (a changed subtree hung elsewhere, changes under a hidden node, reorders, nodes
// made and destroyed, several changes between two reads) they must be what a walk finds.
TEST_F(SceneTest, KeptListsAreWhatAWalkOfTheTreeFinds) {
    // The seed is fixed, so each run makes the same choices and a failing step can be reached
    // again.
    std::mt19937 random(7);
    std::vector<NodeRef> nodes;
    // The list keeps the handles of destroyed nodes, so a draw may come up empty. After eight
    // empty draws it gives null, which callers must expect. The list itself must not be empty, as
    // the index is taken modulo its size.
    const auto pick = [&]() -> Node* {
        for (int tries = 0; tries < 8; ++tries)
            if (Node* node = nodes[random() % nodes.size()].get())
                return node;
        return nullptr;
    };
    // One draw in four gives a box, one a light and the other two a Recorder, so a node that is
    // given to again can hold several components of mixed kinds.
    const auto give = [&](Node* node) {
        switch (random() % 4) {
        case 0:
            node->AddComponent<BoxCollider>(QVector3D(), QVector3D(1, 1, 1));
            break;
        case 1:
            node->AddComponent<platform::Light>();
            break;
        default:
            node->AddComponent<Recorder>(log, "R");
        }
    };
    for (int i = 0; i < 40; ++i) {
        // The first four nodes go to the root. That gives the tree several branches and keeps
        // pick() from being called on an empty list.
        Node* node = scene.CreateNode("N", i < 4 ? nullptr : pick());
        give(node);
        nodes.push_back(node->ref());
    }
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int changes = 1 + int(random() % 3);
        for (int change = 0; change < changes; ++change) {
            // Both may come out null or be the same node. Without a node the change is skipped; a
            // null second node asks for the root as the new parent.
            Node* node = pick();
            Node* other = pick();
            if (!node)
                continue;
            switch (random() % 7) {
            case 0:
                // One time in five the node goes to the root, whatever was drawn as the other.
                node->SetParent(random() % 5 == 0 ? nullptr : other, false);
                break;
            case 1:
                node->SetActive(!node->activeSelf());
                break;
            case 2:
                node->SetSiblingIndex(int(random() % 4));
                break;
            case 3:
                give(node);
                break;
            case 4: {
                Node* made = scene.CreateNode("N", node);
                give(made);
                nodes.push_back(made->ref());
                break;
            }
            case 5:
                // The queue runs in this case even when nothing was destroyed, and right after a
                // Destroy, so no node is still waiting when the lists are read.
                if (random() % 4 == 0)
                    node->Destroy();
                scene.ProcessDestroyQueue();
                break;
            default:
                break; // a read with nothing changed since the last one
            }
        }
        // The lists are read only after the whole batch of one to three changes, so several
        // changes can pile up between two reads. Pointers and their order are compared, and the
        // ASSERTs stop at the first step that differs, which the trace names.
        WalkedLists walked;
        WalkActive(*scene.root(), walked);
        ASSERT_EQ(scene.behavioursOfActiveNodes(), walked.behaviours);
        // Reduced to node and box, the form the walk gives, so that the two lists can be compared
        // directly.
        std::vector<std::pair<const Node*, const BoxCollider*>> colliders;
        for (const Scene::Collider& collider : scene.Colliders())
            colliders.emplace_back(collider.node, collider.box);
        ASSERT_EQ(colliders, walked.colliders);
        ASSERT_EQ(scene.mainLight(), walked.light);
    }
}

class RaycastTest : public testing::Test {
protected:
    Scene scene;
    const Ray forward{{0, 0, 0}, {0, 0, 1}};

    // The box lies centred on its node: with the default size of 1, a node at z 5 has a box from
    // 4.5 to 5.5, which a ray from the origin along z meets at 4.5.
    Node* Box(const char* name, const QVector3D& position, const QVector3D& size = {1, 1, 1}) {
        Node* node = scene.CreateNode(name);
        node->SetLocalPosition(position);
        node->AddComponent<BoxCollider>(QVector3D(), size);
        return node;
    }
};

// Aside is the closest in z, but its box spans x from 2.5 to 3.5 and the ray runs along x 0. With
// Near inactive the ray goes on to Far, and a ray pointing the other way meets nothing and gives
// null.
TEST_F(RaycastTest, NearestActiveBoxWins) {
    Node* far = Box("Far", {0, 0, 10});
    Node* near = Box("Near", {0, 0, 5});
    Box("Aside", {3, 0, 2});
    EXPECT_EQ(scene.Raycast(forward), near);

    near->SetActive(false);
    EXPECT_EQ(scene.Raycast(forward), far);
    EXPECT_EQ(scene.Raycast({{0, 0, 0}, {0, 0, -1}}), nullptr);
}

// A box scaled by 20 has its own unit of length. With Stretched at z 30, its near face is 20 world
// units away but 20 / 20 = 1 of its own, less than Plain's 9.5. Comparing distances in each node's
// own units would pick Stretched here.
TEST_F(RaycastTest, DistancesCompareInWorldUnits) {
    Node* plain = Box("Plain", {0, 0, 10}); // near face at 9.5
    Node* stretched = Box("Stretched", {0, 0, 15});
    stretched->SetLocalScale({1, 1, 20}); // from 5 to 25
    EXPECT_EQ(scene.Raycast(forward), stretched);
    stretched->SetLocalPosition({0, 0, 30}); // from 20 to 40, yet 1 of its own units away
    EXPECT_EQ(scene.Raycast(forward), plain);
}

TEST_F(RaycastTest, BoxIsTestedInItsNodesFrame) {
    // A flat card lying face up: the box is thin along the card's own z, which the turn
    // makes the world's vertical.
    Node* card = Box("Card", {0, 0, 0}, {1, 1.4f, 0});
    // The turn lays the card's height along the world's z, so it reaches 0.5 to each side in x and
    // 0.7 in z. The first ray comes down at (0.4, 0.6), inside both. The second comes down at
    // (0.6, 0.4) and misses in x. The box has no thickness and must still be hit.
    card->SetLocalEulerAngles({90, 0, 0});
    EXPECT_EQ(scene.Raycast({{0.4f, 5, 0.6f}, {0, -1, 0}}), card);
    EXPECT_EQ(scene.Raycast({{0.6f, 5, 0.4f}, {0, -1, 0}}), nullptr);
    EXPECT_EQ(scene.Raycast({{0, 0.5f, -5}, {0, 0, 1}}), nullptr) << "would hit it standing up";
}

// Each change follows a raycast, so a result resting on the boxes as they were would show. Below
// Rig, Near keeps its own position (5, 0, 3), and Rig's -5 in x brings it back onto the ray.
TEST_F(RaycastTest, HitsFollowTheBoxesAfterTheyChanged) {
    Node* near = Box("Near", {0, 0, 3});
    Node* far = Box("Far", {0, 0, 6});
    ASSERT_EQ(scene.Raycast(forward), near);
    near->SetLocalPosition({5, 0, 3});
    EXPECT_EQ(scene.Raycast(forward), far);
    Node* rig = scene.CreateNode("Rig");
    rig->SetLocalPosition({-5, 0, 0});
    near->SetParent(rig, false);
    EXPECT_EQ(scene.Raycast(forward), near);
    rig->SetActive(false);
    EXPECT_EQ(scene.Raycast(forward), far);
    Box("Nearest", {0, 0, 1});
    EXPECT_EQ(scene.Raycast(forward)->name(), "Nearest");
}

// Around reaches from -2 to 2 on each axis and so holds the ray's origin. Such a box doesn't count
// as a hit, not even by its far face at 2, so the ray reaches Ahead at 5.5.
TEST_F(RaycastTest, RayStartingInsideABoxPassesThroughIt) {
    Box("Around", {0, 0, 0}, {4, 4, 4});
    Node* ahead = Box("Ahead", {0, 0, 6});
    EXPECT_EQ(scene.Raycast(forward), ahead);
}

} // namespace
