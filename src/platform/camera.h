#pragma once

#include "component.h"
#include "ray.h"

#include <QPointF>
#include <QSize>
#include <QVector3D>

namespace platform {

// A perspective camera on its node: it looks along the node's +z with +x to its right.
// Screen points are pixels with the origin at the lower left of the viewport.
class Camera : public Component {
public:
    Camera(float fieldOfViewDegrees, float nearClip, float farClip)
        : fieldOfView_(fieldOfViewDegrees), near_(nearClip), far_(farClip) {}

    float fieldOfView() const { return fieldOfView_; } // vertical, degrees
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    QSize viewport() const { return viewport_; }
    void SetViewport(const QSize& pixels) { viewport_ = pixels; }

    // (x, y) in pixels and z the distance in front of the camera along its view axis.
    QVector3D WorldToScreenPoint(const QVector3D& world) const;
    Ray ScreenPointToRay(const QPointF& pixel) const;

private:
    float fieldOfView_;
    float near_;
    float far_;
    QSize viewport_{1280, 720};
};

} // namespace platform
