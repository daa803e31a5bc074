#include "shell/flat_scene_order.h"

#include "platform/camera.h"
#include "platform/node.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace {

// World units: cards stacked in a pile lie a few hundredths apart.
constexpr float kPlaneSlack = 1e-4f;
// Window pixels: faces that share an edge do not overlap.
constexpr qreal kOverlapSlack = 0.25;

// The faces' extent along an axis.
std::pair<qreal, qreal> Extent(const QPolygonF& polygon, const QPointF& axis) {
    qreal low = 1e30, high = -1e30;
    for (const QPointF& p : polygon) {
        const qreal at = p.x() * axis.x() + p.y() * axis.y();
        low = std::min(low, at);
        high = std::max(high, at);
    }
    return {low, high};
}

// Whether an edge of `edges` separates the two convex outlines.
bool Separates(const QPolygonF& edges, const QPolygonF& a, const QPolygonF& b) {
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const QPointF edge = edges[(i + 1) % edges.size()] - edges[i];
        const qreal length = std::hypot(edge.x(), edge.y());
        if (length < 1e-9)
            continue;
        const QPointF axis(-edge.y() / length, edge.x() / length);
        const auto [lowA, highA] = Extent(a, axis);
        const auto [lowB, highB] = Extent(b, axis);
        if (highA - lowB < kOverlapSlack || highB - lowA < kOverlapSlack)
            return true;
    }
    return false;
}

// 1: every corner on the side of the plane the normal points to; -1: every one on the
// other; 0: in the plane; 2: on both sides.
int Side(const std::vector<QVector3D>& corners, const QVector3D& point, const QVector3D& normal) {
    bool front = true, back = true;
    for (const QVector3D& corner : corners) {
        const float distance = QVector3D::dotProduct(corner - point, normal);
        front = front && distance >= -kPlaneSlack;
        back = back && distance <= kPlaneSlack;
    }
    if (front && back)
        return 0;
    return front ? 1 : back ? -1 : 2;
}

float Depth(const platform::Camera& camera, const FlatSceneOrder::Face& face,
            const QPointF& pixel) {
    const platform::Ray ray =
        camera.ScreenPointToRay(QPointF(pixel.x(), camera.viewport().height() - pixel.y()));
    const float facing = QVector3D::dotProduct(ray.direction, face.normal);
    if (std::abs(facing) < 1e-6f)
        return 0;
    return QVector3D::dotProduct(face.corners.front() - ray.origin, face.normal) / facing;
}

} // namespace

bool FlatSceneOrder::Overlap(const QPolygonF& a, const QRectF& boundsA, const QPolygonF& b,
                             const QRectF& boundsB) {
    const QRectF common = boundsA.intersected(boundsB);
    if (common.width() < kOverlapSlack || common.height() < kOverlapSlack)
        return false;
    return !Separates(a, a, b) && !Separates(b, a, b);
}

int FlatSceneOrder::InFront(const Face& a, const Face& b, const platform::Camera& camera) {
    // Each normal faces the camera, so the side it points to is the camera's.
    const int aToB = Side(a.corners, b.corners.front(), b.normal);
    if (aToB != 2)
        return aToB;
    const int bToA = Side(b.corners, a.corners.front(), a.normal);
    if (bToA == 1 || bToA == -1)
        return -bToA;
    // They pass through each other: whichever is nearer where they overlap.
    const QPointF middle = a.hull.boundingRect().intersected(b.hull.boundingRect()).center();
    return Depth(camera, a, middle) < Depth(camera, b, middle) ? 1 : -1;
}

std::vector<size_t> FlatSceneOrder::Order(const std::vector<Face>& faces,
                                          const platform::Camera& camera) {
    const size_t n = faces.size();
    std::vector<QRectF> bounds(n);
    for (size_t i = 0; i < n; ++i)
        bounds[i] = faces[i].hull.boundingRect();
    std::vector<std::vector<size_t>> after(n);
    std::vector<int> before(n, 0);
    for (size_t a = 0; a < n; ++a) {
        if (faces[a].corners.empty())
            continue;
        for (size_t b = a + 1; b < n; ++b) {
            if (faces[b].corners.empty() ||
                !Overlap(faces[a].hull, bounds[a], faces[b].hull, bounds[b]))
                continue;
            const bool aFirst = InFront(faces[a], faces[b], camera) <= 0;
            after[aFirst ? a : b].push_back(aFirst ? b : a);
            ++before[aFirst ? b : a];
        }
    }
    // Kahn's order, taking the first ready face in the given order; a cycle is broken there
    // too.
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
    for (size_t i = 0; i < n; ++i)
        if (before[i] == 0)
            ready.push(i);
    std::vector<bool> done(n, false);
    std::vector<size_t> order;
    order.reserve(n);
    size_t firstLeft = 0;
    while (order.size() < n) {
        size_t next;
        if (!ready.empty()) {
            next = ready.top();
            ready.pop();
            if (done[next])
                continue;
        } else {
            while (done[firstLeft])
                ++firstLeft;
            next = firstLeft;
        }
        done[next] = true;
        order.push_back(next);
        for (size_t later : after[next])
            if (--before[later] == 0 && !done[later])
                ready.push(later);
    }
    return order;
}
