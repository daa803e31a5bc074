/*
 * Keeps a tree of nodes with their placement, order, activity and components. World transforms are
 * worked out on demand from the parent's and kept until a move forgets them for the whole subtree.
 * Setters return early when nothing changes; otherwise they end in Changed, Moved or
 * StructureChanged, which tell the watcher, raise the counters and stamp the ancestors, so that a
 * reader can pass over what stayed the same.
 */
#include "node.h"

#include "scene.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace platform {

namespace {

// Shared by the nodes of all scenes. Relaxed order is enough, as only uniqueness matters; the
// first serial is 1, which leaves 0 free.
std::atomic<quint64> nodeSerials{0};

} // namespace

Node::Node(Scene* scene, const QString& name)
    : scene_(scene), serial_(nodeSerials.fetch_add(1, std::memory_order_relaxed) + 1), name_(name) {
}

Node::~Node() {
    // The watcher hears of the end while the components and children still exist.
    if (watcher_)
        watcher_->NodeChanged();
    // Components go before the subtree: they may still look at their node's children.
    components_.clear();
    children_.clear();
}

void Node::SetName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (!parent_)
        return; // the scene root stays where it is
    if (!parent)
        parent = scene_->root();
    // Hanging the node below itself would make a cycle cut off from the root. Asking for the
    // present parent also leaves the sibling order alone.
    if (parent == parent_ || IsSelfOrAncestorOf(parent))
        return;
    assert(parent->scene_ == scene_);
    // Read before detaching, which clears parent_ and with it the chain these values come from.
    const QVector3D position = worldPosition();
    const QQuaternion rotation = worldRotation();
    const QVector3D scale = worldScale();

    // Holds the node alive between the two child lists; without it, leaving the old list could
    // delete the node in the middle of this method.
    std::shared_ptr<Node> self;
    DetachFromParent(&self);
    // The kept offsets count from the old parent's entries, so they mean nothing under the new
    // one.
    kept_.gathered = 0;
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (keepWorld) {
        // With the parent at x = 10 and scale 2, a world x of 14 becomes a local x of (14 - 10) /
        // 2 = 2.
        localPosition_ = parent->worldMatrix().inverted().map(position);
        localRotation_ = (parent->worldRotation().inverted() * rotation).normalized();
        localScale_ = scale / parent->worldScale();
    }
    ForgetWorld();
    StructureChanged();
}

bool Node::IsSelfOrAncestorOf(const Node* node) const {
    for (; node; node = node->parent_)
        if (node == this)
            return true;
    return false;
}

int Node::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to)
        return;
    // The index is the place after the removal: moving A from 0 to 2 in A B C D first leaves B C
    // D, then gives B C A D.
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    StructureChanged();
}

// Passes itself down as the top, so its own name can never serve as a link of the chain.
Node* Node::Find(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    const QStringList names = path.split(QLatin1Char('/'));
    for (const auto& child : children_)
        if (Node* found = child->FindChain(names, this))
            return found;
    return nullptr;
}

// Matches the last name first and only then climbs to check the links above it. A node is tested
// before its children, so an ancestor wins over its descendants.
Node* Node::FindChain(const QStringList& names, const Node* top) {
    if (name_ == names.last() && EndsChain(names, top))
        return this;
    for (const auto& child : children_)
        if (Node* found = child->FindChain(names, top))
            return found;
    return nullptr;
}

bool Node::EndsChain(const QStringList& names, const Node* top) const {
    const Node* node = this;
    // Starts at the last name but one, since the caller has matched the last; a path of one name
    // needs no climb. Meeting top ends the climb before it can run past the root.
    for (qsizetype i = names.size() - 2; i >= 0; --i) {
        node = node->parent_;
        if (node == top || node->name_ != names[i])
            return false;
    }
    return true;
}

void Node::SetLocalPosition(const QVector3D& position) {
    if (position == localPosition_)
        return;
    localPosition_ = position;
    Moved();
}

void Node::SetLocalRotation(const QQuaternion& rotation) {
    if (rotation == localRotation_)
        return;
    localRotation_ = rotation;
    Moved();
}

void Node::SetLocalEulerAngles(const QVector3D& eulerDegrees) {
    SetLocalRotation(QQuaternion::fromEulerAngles(eulerDegrees));
}

void Node::SetLocalScale(const QVector3D& scale) {
    if (scale == localScale_)
        return;
    localScale_ = scale;
    Moved();
}

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position x = 5,
// a local x of 1 lands at 7.
QMatrix4x4 Node::localMatrix() const {
    QMatrix4x4 matrix;
    matrix.translate(localPosition_);
    matrix.rotate(localRotation_);
    matrix.scale(localScale_);
    return matrix;
}

// The same products as worked out link by link each time, so the values are exact.
void Node::KnowWorld() const {
    if (worldKnown_)
        return;
    if (parent_) {
        // Filling the parent first keeps the rule that a known node has only known ancestors, on
        // which ForgetWorld relies.
        parent_->KnowWorld();
        world_ = parent_->world_ * localMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
    }
    // Drawn from one counter for the scene, so a recomputed transform does not repeat a stamp
    // given earlier to this or another node.
    worldStamp_ = ++scene_->worldStamps_;
    worldKnown_ = true;
}

void Node::ForgetWorld() {
    // Nothing below an unknown node is known, so repeated moves without a read in between stop
    // here at once.
    if (!worldKnown_)
        return;
    worldKnown_ = false;
    for (const auto& child : children_)
        child->ForgetWorld();
}

quint64 Node::worldStamp() const {
    KnowWorld();
    return worldStamp_;
}

QMatrix4x4 Node::worldMatrix() const {
    KnowWorld();
    return world_;
}

// Needs only the parent's matrix, so asking for the position does not work out the node's own.
QVector3D Node::worldPosition() const {
    return parent_ ? parent_->worldMatrix().map(localPosition_) : localPosition_;
}

QQuaternion Node::worldRotation() const {
    KnowWorld();
    return worldRotation_;
}

// Not kept like the matrix and rotation: each call multiplies up to the root.
QVector3D Node::worldScale() const {
    return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

void Node::SetWorldPosition(const QVector3D& position) {
    SetLocalPosition(parent_ ? parent_->worldMatrix().inverted().map(position) : position);
}

// Undoes the parent's rotation on the left, because the world rotation is parent times local.
// Normalising stops rounding errors from building up over repeated turns.
void Node::SetWorldRotation(const QQuaternion& rotation) {
    SetLocalRotation(parent_ ? (parent_->worldRotation().inverted() * rotation).normalized()
                             : rotation);
}

void Node::SetWorldEulerAngles(const QVector3D& eulerDegrees) {
    SetWorldRotation(QQuaternion::fromEulerAngles(eulerDegrees));
}

void Node::Rotate(const QVector3D& eulerDegrees) {
    SetLocalRotation((localRotation_ * QQuaternion::fromEulerAngles(eulerDegrees)).normalized());
}

QVector3D Node::TransformDirection(const QVector3D& localDirection) const {
    return worldRotation().rotatedVector(localDirection);
}

bool Node::activeInHierarchy() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->active_)
            return false;
    return true;
}

// Children keep their own flags, so those switched off by themselves stay off when this node comes
// back on.
void Node::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    StructureChanged();
}

void Node::Destroy() {
    scene_->QueueDestroy(this);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->node_ = this;
    // The cast is unchecked: a component with this role must derive from Behaviour. The scene's
    // raw pointer stays good after the move below, which passes on ownership but leaves the object
    // in place.
    if (component->role() == Component::Role::Behaviour)
        scene_->unstarted_.push_back(static_cast<Behaviour*>(component.get()));
    components_.push_back(std::move(component));
    StructureChanged();
}

// The node must have a parent. Without keep, the last owner may go when this returns, so a caller
// must not touch the node afterwards.
void Node::DetachFromParent(std::shared_ptr<Node>* keep) {
    auto& siblings = parent_->children_;
    const auto it = siblings.begin() + siblingIndex();
    std::shared_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Both climbs start at the old parent, so they come before parent_ is cleared.
    MarkChain(parent_, scene_->SubtreeStamp());
    MarkStructureChain(parent_);
    parent_ = nullptr;
    ForgetWorld();
    ++scene_->structure_;
    if (keep)
        *keep = std::move(self);
}

void Node::Changed() {
    if (watcher_)
        watcher_->NodeChanged();
    ++version_;
    ++scene_->version_;
    MarkSubtree();
}

quint64 Node::subtreeVersion() const {
    // A stamp that has been read must differ from the one a later change gives; this records the
    // reading for the scene.
    scene_->subtreeStampSeen_ = true;
    return subtree_;
}

void Node::MarkSubtree() {
    const quint64 stamp = scene_->SubtreeStamp();
    subtree_ = stamp;
    MarkChain(parent_, stamp);
}

// Every ancestor of a node that has the stamp has it too, so the climb ends at the first one
// that does: a burst of changes in one subtree costs little more than one change.
void Node::MarkChain(Node* node, quint64 stamp) {
    for (; node && node->subtree_ != stamp; node = node->parent_)
        node->subtree_ = stamp;
}

// The climb ends at the first node marked since the scene last gathered its lists, as every
// ancestor of a marked node is marked too.
void Node::MarkStructureChain(Node* node) {
    // A null node, the root's parent, skips the climb, so the 0 is never compared.
    const quint64 stamp = node ? node->scene_->structureStamp_ : 0;
    for (; node && node->structureMark_ != stamp; node = node->parent_)
        node->structureMark_ = stamp;
}

// The climb starts at the parent whether or not the node was marked: one marked before and
// hung under a new parent since must mark its new ancestors too.
void Node::StructureChanged() {
    Changed();
    ++scene_->structure_;
    structureMark_ = scene_->structureStamp_;
    MarkStructureChain(parent_);
}

void Node::Moved() {
    // Forgotten before Changed calls the watcher, so a watcher that reads the world transform at
    // once gets the new one.
    ForgetWorld();
    Changed();
}

} // namespace platform
