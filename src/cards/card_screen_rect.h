#pragma once

#include <QRectF>

namespace platform {
class Camera;
class Node;
} // namespace platform

// The rectangle (pixels, origin lower left) that a card's outline is drawn in, seen through
// the camera from the card's node; empty when the card lies behind the camera.
QRectF CardScreenRect(const platform::Node& cardNode, const platform::Camera& camera);
