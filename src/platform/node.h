#pragma once

#include "component.h"
#include "node_ref.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <memory>
#include <vector>

namespace platform {

class Scene;

// A named node of the 3D scene. Nodes are made by Scene::CreateNode and owned by their
// parent; the world is left-handed (y up, a camera looks along its local +z).
class Node : public std::enable_shared_from_this<Node> {
public:
    // Told of every change that version() counts and of the node's end, so that what is
    // read off a node can be read again only once it changed. A node has one at most.
    class Watcher {
    public:
        virtual void NodeChanged() = 0;

    protected:
        ~Watcher() = default;
    };

    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const QString& name() const { return name_; }
    void SetName(const QString& name);
    Scene* scene() const { return scene_; }
    NodeRef ref() { return NodeRef(weak_from_this()); }

    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const { return children_.at(index).get(); }
    // Hangs the node under parent (nullptr: the scene root). keepWorld keeps the world
    // placement by recomputing the local values; otherwise the local values are kept.
    // The new child goes last; a move under the node's own subtree is ignored.
    void SetParent(Node* parent, bool keepWorld);
    int siblingIndex() const;
    // Out-of-range indices clamp to the first or last place.
    void SetSiblingIndex(int index);
    // The first node below this one, depth first, that ends a chain of names "A/B/C" whose
    // every link lies below this node; nullptr if none.
    Node* Find(const QString& path);

    const QVector3D& localPosition() const { return localPosition_; }
    const QQuaternion& localRotation() const { return localRotation_; }
    const QVector3D& localScale() const { return localScale_; }
    void SetLocalPosition(const QVector3D& position);
    void SetLocalRotation(const QQuaternion& rotation);
    void SetLocalEulerAngles(const QVector3D& eulerDegrees);
    void SetLocalScale(const QVector3D& scale);

    // Kept from the last time they were asked for until the node or an ancestor moves: a
    // card's labels, outline and touch box read them several times a frame.
    QMatrix4x4 worldMatrix() const;
    QVector3D worldPosition() const;
    QQuaternion worldRotation() const;
    // Per-axis product of the chain's scales: exact while scales are uniform or axes line up.
    QVector3D worldScale() const;
    void SetWorldPosition(const QVector3D& position);
    void SetWorldRotation(const QQuaternion& rotation);
    void SetWorldEulerAngles(const QVector3D& eulerDegrees);
    // A turn in the node's own frame: local = local * fromEulerAngles(euler).
    void Rotate(const QVector3D& eulerDegrees);
    QVector3D TransformDirection(const QVector3D& localDirection) const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Queued: the node and what is then its subtree go at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Bumped by every change of placement, activity or parent, so a mirror can skip what
    // did not change.
    quint64 version() const { return version_; }
    // Changes with every change of the node or of anything below it (what version() counts,
    // and children coming or going), so a mirror can pass over a subtree that is as it last
    // saw it. Only equality with a value read before means anything.
    quint64 subtreeVersion() const;
    // Unique among the nodes of the process, so that a node made where a gone one lived is
    // not taken for it.
    quint64 serial() const { return serial_; }
    // Changes whenever the world transform is worked out again after the node or an
    // ancestor moved, so what is derived from it can be kept until then.
    quint64 worldStamp() const;
    // nullptr: none. The watcher lets go before it goes.
    void SetWatcher(Watcher* watcher) { watcher_ = watcher; }
    // Tells the watcher of a change of one of the node's components that it reads.
    void ComponentChanged() {
        if (watcher_)
            watcher_->NodeChanged();
    }

private:
    friend class Scene;
    Node(Scene* scene, const QString& name);
    void AttachComponent(std::unique_ptr<Component> component);
    // keep, when given, takes over the ownership the parent held.
    void DetachFromParent(std::shared_ptr<Node>* keep);
    void Changed();
    // Changed() for what alters the node's place in the tree, its activity or components.
    void StructureChanged();
    // Changed() for what moves the node and its subtree.
    void Moved();
    void ForgetWorld();
    // Gives the node and its ancestors the scene's current subtree stamp.
    void MarkSubtree();
    static void MarkChain(Node* node, quint64 stamp);
    static void MarkStructureChain(Node* node);
    void KnowWorld() const;
    bool IsSelfOrAncestorOf(const Node* node) const;
    Node* FindChain(const QStringList& names, const Node* top);
    bool EndsChain(const QStringList& names, const Node* top) const;
    QMatrix4x4 localMatrix() const;

    // Where this subtree's entries lay in the scene's kept lists (behaviours, colliders,
    // lights) when it was last gathered: the first of each counted from its parent's first,
    // and how many. Valid while its parent's entries are the ones its last walk gathered.
    struct Kept {
        quint32 begin[3] = {};
        quint32 count[3] = {};
        // The gathering in which the node's entries were last put in the lists (walked or
        // taken over whole), and the last one in which its own components and children
        // were walked; 0: never, or moved since.
        quint64 gathered = 0;
        quint64 walked = 0;
    };

    Scene* scene_;
    quint64 serial_;
    QString name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    QVector3D localPosition_;
    QQuaternion localRotation_;
    QVector3D localScale_{1, 1, 1};
    bool active_ = true;
    bool destroyPending_ = false;
    quint64 version_ = 0;
    quint64 subtree_ = 0;
    // The scene's structure stamp when the node's place, activity or components, or those of
    // anything below it, last changed.
    quint64 structureMark_ = 0;
    Kept kept_;
    Watcher* watcher_ = nullptr;
    // A node knows its world only while its parent does: a parent that moves forgets its
    // subtree's, and one that already forgot has nothing known below it.
    mutable bool worldKnown_ = false;
    mutable QMatrix4x4 world_;
    mutable QQuaternion worldRotation_;
    mutable quint64 worldStamp_ = 0;
};

} // namespace platform
