#pragma once

#include <QQuaternion>
#include <QVector3D>
#include <memory>

namespace platform {

class Node;

// Weak handle to a node: reads as empty once the node is gone, and every call through an
// empty handle does nothing. Table code keeps these, never raw pointers, across frames.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(std::weak_ptr<Node> node) : node_(std::move(node)) {}

    Node* get() const { return node_.lock().get(); }
    explicit operator bool() const { return !node_.expired(); }
    bool operator==(const NodeRef& other) const { return get() == other.get(); }

    void SetActive(bool active) const;
    void Destroy() const;
    // An empty parent means the scene root.
    void SetParent(const NodeRef& parent, bool keepWorld) const;
    void SetLocalPosition(const QVector3D& position) const;
    void SetLocalRotation(const QQuaternion& rotation) const;
    void SetWorldRotation(const QQuaternion& rotation) const;
    void Rotate(const QVector3D& eulerDegrees) const;

private:
    std::weak_ptr<Node> node_;
};

} // namespace platform
