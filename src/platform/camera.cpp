#include "camera.h"

#include "node.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Lens {
    float width;
    float height;
    float f; // 1 / tan(fovY / 2)
    float aspect;
};

Lens LensOf(float fieldOfViewDegrees, const QSize& viewport) {
    const float width = static_cast<float>(std::max(1, viewport.width()));
    const float height = static_cast<float>(std::max(1, viewport.height()));
    const float f = 1.0f / std::tan(qDegreesToRadians(fieldOfViewDegrees) / 2);
    return {width, height, f, width / height};
}

} // namespace

// Points behind the camera come out mirrored with a negative z; callers check z.
QVector3D Camera::WorldToScreenPoint(const QVector3D& world) const {
    const QVector3D view =
        node()->worldRotation().inverted().rotatedVector(world - node()->worldPosition());
    const Lens lens = LensOf(fieldOfView_, viewport_);
    const float ndcX = lens.f / lens.aspect * view.x() / view.z();
    const float ndcY = lens.f * view.y() / view.z();
    return {(ndcX + 1) / 2 * lens.width, (ndcY + 1) / 2 * lens.height, view.z()};
}

Ray Camera::ScreenPointToRay(const QPointF& pixel) const {
    const Lens lens = LensOf(fieldOfView_, viewport_);
    const float ndcX = 2 * static_cast<float>(pixel.x()) / lens.width - 1;
    const float ndcY = 2 * static_cast<float>(pixel.y()) / lens.height - 1;
    const QVector3D view(ndcX * lens.aspect / lens.f, ndcY / lens.f, 1);
    return {node()->worldPosition(), node()->worldRotation().rotatedVector(view).normalized()};
}

} // namespace platform
