/*
 * Forwards each call to the node if it still exists and otherwise does nothing. The locked pointer
 * shares ownership until the call returns, so the node outlives the call even if its parent lets
 * go of it meanwhile.
 */
#include "node_ref.h"

#include "node.h"

namespace platform {

void NodeRef::SetActive(bool active) const {
    if (auto node = node_.lock())
        node->SetActive(active);
}

void NodeRef::Destroy() const {
    if (auto node = node_.lock())
        node->Destroy();
}

// A parent that has gone counts as empty too, so the node goes to the scene root.
void NodeRef::SetParent(const NodeRef& parent, bool keepWorld) const {
    if (auto node = node_.lock())
        node->SetParent(parent.get(), keepWorld);
}

void NodeRef::SetLocalPosition(const QVector3D& position) const {
    if (auto node = node_.lock())
        node->SetLocalPosition(position);
}

void NodeRef::SetLocalRotation(const QQuaternion& rotation) const {
    if (auto node = node_.lock())
        node->SetLocalRotation(rotation);
}

void NodeRef::SetWorldRotation(const QQuaternion& rotation) const {
    if (auto node = node_.lock())
        node->SetWorldRotation(rotation);
}

void NodeRef::Rotate(const QVector3D& eulerDegrees) const {
    if (auto node = node_.lock())
        node->Rotate(eulerDegrees);
}

} // namespace platform
