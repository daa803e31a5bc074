#pragma once

#include "platform/component.h"
#include "platform/node_ref.h"

#include <memory>
#include <vector>

namespace platform {
class Camera;
class Mesh;
class Node;
} // namespace platform

// A glow around each selected card, at least a millimetre wide as drawn whatever the window's
// size and density: the card's own ring is a fixed share of the card, a pixel or two on a
// small card. Four bars just outside the ring, on both sides of the card, widened every frame
// from what the camera sees of them; they hang under the ring, so they show and hide with it.
class SelectionFrame : public platform::Behaviour {
public:
    void LateUpdate() override;

    // A card's ring was shown: the glows widen the rings shown, not every node of the scene
    // looked at for one. A ring hidden or gone since is let go of at the next pass.
    static void Shown(platform::Node& ring);

    // The narrowest of the glow's four sides as drawn, in pixels; 0 when the card shows none.
    static double DrawnWidth(const platform::Node& cardNode, const platform::Camera& camera);

    static constexpr double kLeastMm = 1.0;

private:
    void Widen(platform::Node& ring, const platform::Camera& camera, double leastPx);
    platform::Node* Glow(platform::Node& ring);

    std::shared_ptr<platform::Mesh> bar_;
    static inline std::vector<platform::NodeRef> shown_;
};
