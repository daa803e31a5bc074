/*
 * Projects a card's four corners to the screen and returns the upright box around them, however
 * the card is turned.
 */
#include "cards/card_screen_rect.h"

#include "platform/camera.h"
#include "platform/node.h"

#include <algorithm>

namespace {

// A card's outline, 1.75 by 2.5 in its node's x-y plane.
constexpr float kHalfWidth = 0.875f;
constexpr float kHalfLength = 1.25f;

} // namespace

QRectF CardScreenRect(const platform::Node& cardNode, const platform::Camera& camera) {
    const float halfWidth = kHalfWidth;
    const float halfLength = kHalfLength;
    const QMatrix4x4 world = cardNode.worldMatrix();
    // The bounds start inside out, so the first corner replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const QVector3D corner :
         {QVector3D(-halfWidth, -halfLength, 0), QVector3D(halfWidth, -halfLength, 0),
          QVector3D(halfWidth, halfLength, 0), QVector3D(-halfWidth, halfLength, 0)}) {
        const QVector3D pixel = camera.WorldToScreenPoint(world.map(corner));
        // One corner level with or behind the camera empties the whole result, since its pixel
        // could not bound the card.
        if (pixel.z() <= 0)
            return {};
        left = std::min(left, pixel.x());
        right = std::max(right, pixel.x());
        bottom = std::min(bottom, pixel.y());
        top = std::max(top, pixel.y());
    }
    return QRectF(left, bottom, right - left, top - bottom);
}
