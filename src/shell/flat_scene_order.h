#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QVector3D>
#include <vector>

namespace platform {
class Camera;
} // namespace platform

// The order in which flat faces are painted so that nearer ones cover farther ones, as a
// depth buffer would, for faces that do not pass through each other. Only faces that
// overlap on the screen are compared, by the side of each other's plane they lie on, which
// is exact for separate planar faces and costs a few products; a pair the planes cannot
// tell apart is decided by the depth in the middle of their overlap.
class FlatSceneOrder {
public:
    struct Face {
        QPolygonF hull;                 // its convex outline in window pixels, origin top left
        std::vector<QVector3D> corners; // in the world
        QVector3D normal;               // its visible side, towards the camera
    };

    // Indices into faces, far first; faces equal in depth (lying in one plane) keep their
    // order, as do faces in a cycle of overlaps.
    static std::vector<size_t> Order(const std::vector<Face>& faces,
                                     const platform::Camera& camera);

private:
    static bool Overlap(const QPolygonF& a, const QRectF& boundsA, const QPolygonF& b,
                        const QRectF& boundsB);
    // Below 0: a is behind b; above 0: in front; 0: they lie in one plane.
    static int InFront(const Face& a, const Face& b, const platform::Camera& camera);
};
