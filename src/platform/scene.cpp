#include "scene.h"

#include "box_collider.h"
#include "camera.h"
#include "light.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr int kLists = 3;

// Distance to the box [center - size / 2, center + size / 2], with the ray in the box's
// frame; it counts in lengths of the direction given, which need not be a unit.
// A ray that starts inside the box does not hit it.
std::optional<float> HitDistance(const QVector3D& origin, const QVector3D& direction,
                                 const BoxCollider& box) {
    const QVector3D low = box.center() - box.size() / 2;
    const QVector3D high = box.center() + box.size() / 2;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit || enter < 0)
        return std::nullopt;
    return enter;
}

} // namespace

Scene::Scene() : root_(new Node(this, QString())) {}

// The tree goes while the queue still exists: a dying component may still queue a node.
Scene::~Scene() {
    root_.reset();
}

Node* Scene::CreateNode(const QString& name, Node* parent) {
    if (!parent)
        parent = root_.get();
    std::shared_ptr<Node> node(new Node(this, name));
    node->parent_ = parent;
    parent->children_.push_back(node);
    node->StructureChanged();
    return node.get();
}

Node* Scene::Find(const QString& path) const {
    return root_->Find(path);
}

Camera* Scene::mainCamera() const {
    KnowStructure();
    return mainCamera_;
}

const Light* Scene::mainLight() const {
    KnowStructure();
    return kept_.lights.empty() ? nullptr : kept_.lights.front();
}

const std::vector<Behaviour*>& Scene::behavioursOfActiveNodes() const {
    KnowStructure();
    return kept_.behaviours;
}

void Scene::Lists::Clear() {
    behaviours.clear();
    colliders.clear();
    lights.clear();
}

void Scene::KnowStructure() const {
    if (knownStructure_ == structure_)
        return;
    if (passList_ == &kept_.behaviours) {
        passCopy_ = kept_.behaviours;
        passList_ = &passCopy_;
    }
    mainCamera_ = FirstCamera(root_.get());
    const bool gatheredBefore = root_->kept_.gathered != 0 && root_->kept_.gathered == gatherings_;
    ++gatherings_;
    spare_.Clear();
    const quint32 rootBegin[kLists] = {};
    Gather(*root_, gatheredBefore ? rootBegin : nullptr);
    std::swap(kept_, spare_);
    ++structureStamp_;
    knownStructure_ = structure_;
}

// The new entries go to spare_; the old ones are read from kept_. Each node's begin is left
// absolute here and made relative to its parent's by the parent's walk.
void Scene::Gather(Node& node, const quint32* oldBegin) const {
    Node::Kept& kept = node.kept_;
    const quint32 begin[kLists] = {quint32(spare_.behaviours.size()),
                                   quint32(spare_.colliders.size()), quint32(spare_.lights.size())};
    if (!node.active_) {
        // Its children's entries are not in the lists, so nothing below it can be taken over
        // from them once it is shown again.
        std::fill(std::begin(kept.count), std::end(kept.count), 0);
        kept.walked = 0;
    } else if (oldBegin && node.structureMark_ != structureStamp_) {
        const auto take = [](const auto& from, auto& to, quint32 first, quint32 count) {
            to.insert(to.end(), from.begin() + first, from.begin() + first + count);
        };
        take(kept_.behaviours, spare_.behaviours, oldBegin[0], kept.count[0]);
        take(kept_.colliders, spare_.colliders, oldBegin[1], kept.count[1]);
        take(kept_.lights, spare_.lights, oldBegin[2], kept.count[2]);
    } else {
        Walk(node, begin, oldBegin);
        kept.count[0] = quint32(spare_.behaviours.size()) - begin[0];
        kept.count[1] = quint32(spare_.colliders.size()) - begin[1];
        kept.count[2] = quint32(spare_.lights.size()) - begin[2];
    }
    std::copy(std::begin(begin), std::end(begin), std::begin(kept.begin));
    kept.gathered = gatherings_;
}

// A child's entries are where the node's last walk put them if that walk gathered the child
// (it has not moved since) and the node's entries in the old lists are that walk's.
void Scene::Walk(Node& node, const quint32* begin, const quint32* oldBegin) const {
    for (const auto& component : node.components()) {
        if (component->role() == Component::Role::Behaviour)
            spare_.behaviours.push_back(static_cast<Behaviour*>(component.get()));
        else if (component->role() == Component::Role::Collider)
            spare_.colliders.push_back(
                {&node, static_cast<const BoxCollider*>(component.get()), 0, std::nullopt});
        else if (component->role() == Component::Role::Light)
            spare_.lights.push_back(static_cast<const Light*>(component.get()));
    }
    const quint64 walkedBefore = node.kept_.walked;
    node.kept_.walked = gatherings_;
    for (const auto& child : node.children_) {
        Node::Kept& kept = child->kept_;
        const bool known = oldBegin && walkedBefore != 0 && kept.gathered == walkedBefore;
        quint32 childOld[kLists];
        for (int list = 0; list < kLists; ++list)
            childOld[list] = known ? oldBegin[list] + kept.begin[list] : 0;
        Gather(*child, known ? childOld : nullptr);
        for (int list = 0; list < kLists; ++list)
            kept.begin[list] -= begin[list];
    }
}

Camera* Scene::FirstCamera(Node* node) {
    if (auto* camera = node->GetComponent<Camera>())
        return camera;
    for (int i = 0; i < node->childCount(); ++i)
        if (Camera* camera = FirstCamera(node->child(i)))
            return camera;
    return nullptr;
}

// The ray is carried into each node's frame whole, not normalised there, so the distances
// along it stay world distances and compare across nodes.
Node* Scene::Raycast(const Ray& ray) const {
    KnowStructure();
    Nearest nearest;
    // Each collider's node and box lie apart in memory: asked for a few ahead, as the passes'
    // behaviours are.
    constexpr std::size_t ahead = 8;
    std::vector<ColliderOf>& colliders = kept_.colliders;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (i + ahead < colliders.size()) {
            __builtin_prefetch(&colliders[i + ahead].node->worldKnown_);
            __builtin_prefetch(colliders[i + ahead].box);
        }
        ColliderOf& collider = colliders[i];
        if (const QMatrix4x4* toLocal = ToLocal(collider))
            nearest.Try(ray, *toLocal, *collider.box, collider.node);
    }
    return nearest.node;
}

// A node whose world cannot be inverted has none of its boxes hit.
const QMatrix4x4* Scene::ToLocal(ColliderOf& collider) {
    if (const quint64 stamp = collider.node->worldStamp(); stamp != collider.worldStamp) {
        bool invertible = false;
        collider.toLocal = collider.node->worldMatrix().inverted(&invertible);
        if (!invertible)
            collider.toLocal.reset();
        collider.worldStamp = stamp;
    }
    return collider.toLocal ? &*collider.toLocal : nullptr;
}

std::vector<Scene::Collider> Scene::Colliders() const {
    KnowStructure();
    std::vector<Collider> colliders;
    colliders.reserve(kept_.colliders.size());
    for (ColliderOf& collider : kept_.colliders)
        if (const QMatrix4x4* toLocal = ToLocal(collider))
            colliders.push_back({collider.node, *toLocal, collider.box});
    return colliders;
}

void Scene::Nearest::Try(const Ray& ray, const QMatrix4x4& toLocal, const BoxCollider& box,
                         Node* boxNode) {
    const auto distance =
        HitDistance(toLocal.map(ray.origin), toLocal.mapVector(ray.direction), box);
    if (distance && *distance < nearestDistance) {
        nearestDistance = *distance;
        node = boxNode;
    }
}

Node* Scene::Raycast(const Ray& ray, const std::vector<Collider>& colliders) {
    Nearest nearest;
    for (const Collider& collider : colliders)
        nearest.Try(ray, collider.toLocal, *collider.box, collider.node);
    return nearest.node;
}

bool Scene::TouchAt(const QPointF& pixel) {
    const Camera* camera = mainCamera();
    if (!camera)
        return false;
    Node* hit = Raycast(camera->ScreenPointToRay(pixel));
    TouchNode(hit);
    return hit != nullptr;
}

void Scene::TouchNode(Node* node) {
    if (!node)
        return;
    // A handler may add components to the node; those wait for the next touch.
    std::vector<Behaviour*> handlers;
    for (const auto& component : node->components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            handlers.push_back(behaviour);
    for (Behaviour* behaviour : handlers)
        if (behaviour->enabled())
            behaviour->OnTouch();
}

// Components and nodes outlive the frame (destruction waits for its end), so the pointers
// stay valid, and each behaviour is checked again when its turn comes.
template <class Each> void Scene::Pass(Each each) {
    KnowStructure();
    ++Behaviour::passes_;
    passList_ = &kept_.behaviours;
    // The behaviours lie apart in memory and most have nothing to do: the pass waits on
    // reading each one unless it is asked for a few ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < passList_->size(); ++i) {
        if (i + ahead < passList_->size())
            __builtin_prefetch((*passList_)[i + ahead]);
        if (Behaviour* behaviour = (*passList_)[i]; behaviour->enabledWhenPassBegan())
            each(*behaviour);
    }
    passList_ = nullptr;
    passCopy_.clear();
}

// The kept list holds only nodes active in the hierarchy: while the tree's structure is as
// it was when the list was made, none of them was hidden since.
bool Scene::Runs(const Behaviour& behaviour) const {
    return behaviour.enabled() &&
           (knownStructure_ == structure_ || behaviour.node()->activeInHierarchy());
}

Behaviour::~Behaviour() {
    if (!started_ && node())
        std::erase(node()->scene()->unstarted_, this);
}

// What the pass would start: enabled, on a node active in the hierarchy. (Nothing runs in a
// pass that starts nothing, so what the pass began with is what is looked at here.)
bool Scene::Startable() const {
    return std::any_of(unstarted_.begin(), unstarted_.end(), [](const Behaviour* behaviour) {
        return behaviour->enabled() && behaviour->node()->activeInHierarchy();
    });
}

// Nothing new can start until a behaviour is added or enabled or a node shown, so a frame
// after one that found nothing to start with the tree as it was skips the pass; and so does
// one in which no behaviour waiting to start could (a card moved between zones changes the
// tree, and every behaviour has started).
void Scene::StartNewBehaviours() {
    const std::pair<quint64, quint64> now{structure_, Behaviour::enablings_};
    if (startsLooked_ == now)
        return;
    startsLooked_ = now;
    if (!Startable())
        return;
    Pass([this](Behaviour& behaviour) {
        if (behaviour.started_ || !Runs(behaviour))
            return;
        behaviour.started_ = true;
        behaviour.Start();
    });
    std::erase_if(unstarted_, [](const Behaviour* behaviour) { return behaviour->started_; });
}

// Nodes waiting to be destroyed still update in this frame.
void Scene::UpdateBehaviours(float dt) {
    Pass([this, dt](Behaviour& behaviour) {
        if (behaviour.started_ && Runs(behaviour))
            behaviour.Update(dt);
    });
}

void Scene::LateUpdateBehaviours() {
    Pass([this](Behaviour& behaviour) {
        if (behaviour.started_ && Runs(behaviour))
            behaviour.LateUpdate();
    });
}

void Scene::QueueDestroy(Node* node) {
    if (!node || node == root_.get() || node->destroyPending_)
        return;
    node->destroyPending_ = true;
    destroyQueue_.push_back(node->weak_from_this());
}

// Destructions that queue more are carried out in the same call, so the frame ends clean.
void Scene::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        const auto queue = std::exchange(destroyQueue_, {});
        for (const auto& weak : queue) {
            std::shared_ptr<Node> node = weak.lock();
            if (!node || !node->parent_)
                continue;
            node->DetachFromParent(nullptr);
            ++version_;
        }
    }
}

} // namespace platform
