#pragma once

#include "node.h"
#include "ray.h"

#include <QPointF>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class BoxCollider;
class Camera;
class Light;

// The 3D scene of one screen: the node tree, the queue of pending destructions and the
// behaviours' part of the frame loop.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* root() const { return root_.get(); }
    // A new node under parent, or at the scene root when parent is nullptr.
    Node* CreateNode(const QString& name, Node* parent = nullptr);
    // First node in depth-first order whose chain of names ends in path ("A/B/C").
    Node* Find(const QString& path) const;

    // The first camera in depth-first order.
    Camera* mainCamera() const;
    // The light of the first node active in the hierarchy that has one, in depth-first order.
    const Light* mainLight() const;
    // The behaviours of the nodes active in the hierarchy, in depth-first order, enabled or
    // not; kept until a node is added, removed, moved in the tree, shown or hidden, or gets a
    // component. Valid until the next such change.
    const std::vector<class Behaviour*>& behavioursOfActiveNodes() const;

    // The node of the active box collider nearest along the ray, or nullptr. A box the ray
    // starts in is not hit.
    Node* Raycast(const Ray& ray) const;
    // The scene's active box colliders with their world-to-local transforms, taken once so
    // that many rays cast at an unchanged scene skip walking and multiplying the tree.
    struct Collider {
        Node* node;
        QMatrix4x4 toLocal;
        const BoxCollider* box;
    };
    std::vector<Collider> Colliders() const;
    static Node* Raycast(const Ray& ray, const std::vector<Collider>& colliders);
    // Casts the ray through a screen pixel and calls OnTouch() on the hit node's enabled
    // behaviours. Returns whether something was hit.
    bool TouchAt(const QPointF& pixel);
    // The OnTouch() part alone, whatever the node's activity.
    void TouchNode(Node* node);

    // Each pass works on the behaviours there were when it began: one added meanwhile
    // starts in the next frame.
    void StartNewBehaviours();
    void UpdateBehaviours(float dt);
    void LateUpdateBehaviours();
    void QueueDestroy(Node* node);
    // Removes each queued node that still exists, with what is then its subtree.
    void ProcessDestroyQueue();

    // Bumped by every change of any node, so a mirror can tell an idle frame.
    quint64 version() const { return version_; }

private:
    // The stamp of the subtree versions: the same for all changes until one of them is read,
    // then a new one, so marking stops at the first ancestor marked since.
    quint64 SubtreeStamp() {
        if (subtreeStampSeen_) {
            ++subtreeStamp_;
            subtreeStampSeen_ = false;
        }
        return subtreeStamp_;
    }

    friend class Node;
    friend class Behaviour;
    // Whether a behaviour not started yet could start now: the start pass has work.
    bool Startable() const;
    // Calls each on the behaviours enabled on active nodes when the pass began, in their
    // order then, without a copy of the list unless the tree's structure changes in the pass.
    template <class Each> void Pass(Each each);
    bool Runs(const Behaviour& behaviour) const;
    static Camera* FirstCamera(Node* node);
    struct ColliderOf {
        Node* node;
        const BoxCollider* box;
        // The node's world-to-local transform as of its world stamp (0: not yet worked out),
        // so that a touch inverts only the worlds that moved since the last one.
        quint64 worldStamp = 0;
        std::optional<QMatrix4x4> toLocal;
    };
    // The box hit first along a ray, of those tried.
    struct Nearest {
        Node* node = nullptr;
        float nearestDistance = std::numeric_limits<float>::infinity();
        void Try(const Ray& ray, const QMatrix4x4& toLocal, const BoxCollider& box, Node* boxNode);
    };
    // The collider's world-to-local transform, worked out again once its world moved; null
    // when it cannot be inverted.
    static const QMatrix4x4* ToLocal(ColliderOf& collider);
    // What the scene keeps of its active nodes' components, each list in depth-first order.
    struct Lists {
        std::vector<Behaviour*> behaviours;
        std::vector<ColliderOf> colliders;
        std::vector<const Light*> lights;
        void Clear();
    };
    // Gathers the lists below again once the tree's structure changed. A subtree whose
    // structure is as the last gathering found it has its entries taken over from the old
    // lists whole; only the nodes on the way to what changed are walked.
    void KnowStructure() const;
    // oldBegin: where the node's entries began in the old lists, or null when they are not
    // there as they stand (a node made or moved since, or one not gathered then).
    void Gather(Node& node, const quint32* oldBegin) const;
    void Walk(Node& node, const quint32* begin, const quint32* oldBegin) const;

    std::shared_ptr<Node> root_;
    std::vector<std::weak_ptr<Node>> destroyQueue_;
    quint64 version_ = 0;
    // Bumped by every change that the lists below depend on.
    quint64 structure_ = 0;
    quint64 worldStamps_ = 0;
    quint64 subtreeStamp_ = 1;
    mutable bool subtreeStampSeen_ = false;
    mutable quint64 knownStructure_ = ~0ull;
    // Marks the nodes whose structure changed since the last gathering; moves on with each.
    mutable quint64 structureStamp_ = 1;
    mutable quint64 gatherings_ = 0;
    mutable Camera* mainCamera_ = nullptr;
    // The tree's structure and the count of behaviours enabled when the last start pass began.
    std::pair<quint64, quint64> startsLooked_{~0ull, ~0ull};
    mutable Lists kept_;
    // The lists of the gathering before, filled anew at the next one.
    mutable Lists spare_;
    // The behaviours of the pass under way (null: none): kept_'s list, or a copy of it made
    // when a gathering in the pass was to change it.
    mutable const std::vector<Behaviour*>* passList_ = nullptr;
    mutable std::vector<Behaviour*> passCopy_;
    // The behaviours added to the tree and not started yet, in no order.
    std::vector<Behaviour*> unstarted_;
};

} // namespace platform
