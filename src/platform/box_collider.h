#pragma once

#include "component.h"

#include <QVector3D>

namespace platform {

// A touch area: a box in the node's own frame.
class BoxCollider : public Component {
public:
    BoxCollider(const QVector3D& center, const QVector3D& size)
        : Component(Role::Collider), center_(center), size_(size) {}

    const QVector3D& center() const { return center_; }
    const QVector3D& size() const { return size_; }

private:
    QVector3D center_;
    QVector3D size_;
};

} // namespace platform
