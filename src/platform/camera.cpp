/*
 * Converts between world points and screen pixels for a perspective camera. Both directions take
 * the lens from KnownView, which caches it with the camera's placement under the node's world
 * stamp and the viewport.
 */
#include "camera.h"

#include "node.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

// Sides are raised to at least 1, so an empty viewport causes no division by zero. A field of view
// of 90 degrees gives f = 1 / tan(45 degrees) = 1.
Camera::Lens Camera::LensOf(float fieldOfViewDegrees, const QSize& viewport) {
    const float width = static_cast<float>(std::max(1, viewport.width()));
    const float height = static_cast<float>(std::max(1, viewport.height()));
    const float f = 1.0f / std::tan(qDegreesToRadians(fieldOfViewDegrees) / 2);
    return {width, height, f, width / height};
}

// A node's world stamp is never 0, so the first call works the view out.
const Camera::View& Camera::KnownView() const {
    const quint64 stamp = node()->worldStamp();
    if (stamp == view_.worldStamp && viewport_ == view_.viewport)
        return view_;
    view_.worldStamp = stamp;
    view_.viewport = viewport_;
    view_.toView = node()->worldRotation().inverted();
    view_.position = node()->worldPosition();
    view_.lens = LensOf(fieldOfView_, viewport_);
    return view_;
}

// Points behind the camera come out mirrored with a negative z; callers check z.
QVector3D Camera::WorldToScreenPoint(const QVector3D& world) const {
    const View& known = KnownView();
    const QVector3D view = known.toView.rotatedVector(world - known.position);
    const Lens& lens = known.lens;
    // With f = 1 and 1280 x 720, the view point (5, 0, 5) gives ndcX = 0.5625 and lands at pixel
    // (1000, 360).
    const float ndcX = lens.f / lens.aspect * view.x() / view.z();
    const float ndcY = lens.f * view.y() / view.z();
    return {(ndcX + 1) / 2 * lens.width, (ndcY + 1) / 2 * lens.height, view.z()};
}

Ray Camera::ScreenPointToRay(const QPointF& pixel) const {
    const Lens& lens = KnownView().lens;
    const float ndcX = 2 * static_cast<float>(pixel.x()) / lens.width - 1;
    const float ndcY = 2 * static_cast<float>(pixel.y()) / lens.height - 1;
    // Undoes the projection for a point at depth 1; only its direction matters, as the result is
    // normalized.
    const QVector3D view(ndcX * lens.aspect / lens.f, ndcY / lens.f, 1);
    return {node()->worldPosition(), node()->worldRotation().rotatedVector(view).normalized()};
}

} // namespace platform
