#pragma once

#include <QtGlobal>

namespace platform {

class Node;

// Something a node carries. The node owns its components and destroys them with itself.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }

    // What the frame loop and the touch ray look for, told without a cast: the scene sorts
    // every component of its tree this way whenever the tree changes.
    enum class Role { Other, Behaviour, Collider, Light };
    Role role() const { return role_; }

protected:
    explicit Component(Role role = Role::Other) : role_(role) {}

private:
    friend class Node;
    Node* node_ = nullptr;
    Role role_;
};

// A component with a life in the frame loop: Start() once at the beginning of the first
// frame after it was added, Update() every frame while it and its node are active, and
// OnTouch() when a touch ray hits a box collider of its node. LateUpdate() runs once every
// Update() of the frame has, for what arranges the results of the others.
class Behaviour : public Component {
public:
    Behaviour() : Component(Role::Behaviour) {}
    // One that goes before it started is no longer waited for by its scene.
    ~Behaviour() override;

    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void LateUpdate() {}
    virtual void OnTouch() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        if (enabled != enabled_ && setInPass_ != passes_) {
            enabledAtPass_ = enabled_;
            setInPass_ = passes_;
        }
        if (enabled && !enabled_)
            ++enablings_;
        enabled_ = enabled;
    }
    bool started() const { return started_; }

private:
    friend class Scene;
    // A pass runs the behaviours enabled when it began, which it tells without a list of them.
    bool enabledWhenPassBegan() const { return setInPass_ == passes_ ? enabledAtPass_ : enabled_; }
    // Counts the passes begun.
    static inline quint64 passes_ = 1;
    // The pass in which the flag was first changed, and what it was when that pass began.
    quint64 setInPass_ = 0;
    bool enabledAtPass_ = true;
    // Counts every behaviour enabled, so a scene can tell that none may have become ready to
    // start since it last looked.
    static inline quint64 enablings_ = 0;
    bool enabled_ = true;
    bool started_ = false;
};

} // namespace platform
