#pragma once

#include "node.h"
#include "ray.h"

#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

class Camera;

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

    Camera* mainCamera() const;

    // The active box collider nearest along the ray, or nullptr.
    Node* Raycast(const Ray& ray) const;
    // Casts the ray through a screen pixel and calls OnTouch() on the hit node's enabled
    // behaviours. Returns whether something was hit.
    bool TouchAt(const QPointF& pixel);
    void TouchNode(Node* node);

    void StartNewBehaviours();
    void UpdateBehaviours(float dt);
    void QueueDestroy(Node* node);
    void ProcessDestroyQueue();

    // Bumped by every change of any node, so a mirror can tell an idle frame.
    quint64 version() const { return version_; }

private:
    friend class Node;
    std::vector<class Behaviour*> ActiveBehaviours() const;

    std::shared_ptr<Node> root_;
    std::vector<std::weak_ptr<Node>> destroyQueue_;
    quint64 version_ = 0;
};

} // namespace platform
