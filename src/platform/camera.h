#pragma once

#include "component.h"
#include "ray.h"

#include <QPointF>
#include <QQuaternion>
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
    struct Lens {
        float width;
        float height;
        float f; // 1 / tan(fovY / 2)
        float aspect;
    };
    static Lens LensOf(float fieldOfViewDegrees, const QSize& viewport);
    // The camera's placement and lens, worked out again only when its node moved or its
    // viewport changed: every card label projects several points a frame.
    struct View {
        quint64 worldStamp = 0;
        QSize viewport;
        QQuaternion toView;
        QVector3D position;
        Lens lens{};
    };
    const View& KnownView() const;

    float fieldOfView_;
    float near_;
    float far_;
    QSize viewport_{1280, 720};
    mutable View view_;
};

} // namespace platform
