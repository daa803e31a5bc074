#include "shell/flat_scene.h"

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/scene.h"

#include <QQuaternion>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using platform::Node;

// One face before it is ordered: its plane in the world, for the depth along a view ray.
struct Shape {
    FlatScene::Face face;
    QVector3D point, normal;
};

struct DirectionalLight {
    QVector3D direction; // where the light goes, in the scene's world
    QColor color;
    float brightness;
};

// Colours are given in sRGB; light adds up in linear values.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Srgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

QColor Lit(const QColor& base, const QVector3D& normal, const std::vector<DirectionalLight>& lights,
           bool unlit) {
    if (unlit)
        return base;
    float r = 0, g = 0, b = 0;
    for (const DirectionalLight& light : lights) {
        const float lambert =
            std::max(0.0f, QVector3D::dotProduct(normal, -light.direction)) * light.brightness;
        r += lambert * Linear(light.color.redF());
        g += lambert * Linear(light.color.greenF());
        b += lambert * Linear(light.color.blueF());
    }
    return QColor::fromRgbF(Srgb(Linear(base.redF()) * r), Srgb(Linear(base.greenF()) * g),
                            Srgb(Linear(base.blueF()) * b), base.alphaF());
}

void Visit(const Node* node, const std::function<void(const Node*)>& each) {
    if (!node->activeSelf())
        return;
    each(node);
    for (int i = 0; i < node->childCount(); ++i)
        Visit(node->child(i), each);
}

std::vector<DirectionalLight> Lights(const platform::Scene& scene) {
    std::vector<DirectionalLight> lights;
    const platform::Light* found = nullptr;
    Visit(scene.root(), [&found](const Node* node) {
        if (!found)
            found = node->GetComponent<platform::Light>();
    });
    if (found) {
        lights.push_back({found->node()->worldRotation().rotatedVector({0, 0, 1}), found->color(),
                          found->brightness()});
    }
    // The window's fill light, pitched up from the player's side; the window mirrors the
    // world's z, so its forward, -z there, is +z here.
    const QQuaternion pitch = QQuaternion::fromEulerAngles(-FlatScene::kFillPitchDegrees, 0, 0);
    lights.push_back({pitch.rotatedVector({0, 0, 1}), Qt::white, FlatScene::kFillBrightness});
    return lights;
}

// The convex outline of the points, counter-clockwise.
QPolygonF Hull(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// The mesh's triangles in window pixels, cut where they pass behind the camera's near plane.
std::vector<QPointF> Projected(const platform::Camera& camera, const platform::Mesh& mesh,
                               const QMatrix4x4& world) {
    const float nearest = camera.nearClip();
    const float height = float(camera.viewport().height());
    std::vector<QPointF> points;
    const auto add = [&](const QVector3D& at) {
        const QVector3D screen = camera.WorldToScreenPoint(at);
        points.emplace_back(screen.x(), height - screen.y());
    };
    const auto& triangles = mesh.triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        QVector3D corner[3];
        float depth[3];
        for (int i = 0; i < 3; ++i) {
            corner[i] = world.map(mesh.vertices().at(size_t(triangles[t + i])));
            depth[i] = camera.WorldToScreenPoint(corner[i]).z();
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (depth[i] >= nearest)
                add(corner[i]);
            if ((depth[i] >= nearest) != (depth[j] >= nearest)) {
                const float f = (nearest - depth[i]) / (depth[j] - depth[i]);
                add(corner[i] + (corner[j] - corner[i]) * f);
            }
        }
    }
    return points;
}

// Distance along the ray through the pixel to the shape's plane.
float Depth(const platform::Camera& camera, const Shape& shape, const QPointF& pixel) {
    const platform::Ray ray = camera.ScreenPointToRay(pixel);
    const float facing = QVector3D::dotProduct(ray.direction, shape.normal);
    if (std::abs(facing) < 1e-6f)
        return 0;
    return QVector3D::dotProduct(shape.point - ray.origin, shape.normal) / facing;
}

} // namespace

bool FlatScene::Drawable(const platform::Scene& scene) {
    bool drawable = scene.mainCamera() != nullptr;
    Visit(scene.root(), [&drawable](const Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh())
            return;
        const auto& material = renderer->material();
        const bool plain =
            !material || (!material->mainTexture() &&
                          (material->shader() == QLatin1String("Standard") || material->unlit()));
        drawable = drawable && plain;
    });
    return drawable;
}

std::vector<FlatScene::Face> FlatScene::Faces(const platform::Scene& scene) {
    const platform::Camera* camera = scene.mainCamera();
    if (!camera)
        return {};
    const float height = float(camera->viewport().height());
    const std::vector<DirectionalLight> lights = Lights(scene);
    std::vector<Shape> shapes;
    Visit(scene.root(), [&](const Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh() || renderer->mesh()->triangles().size() < 3)
            return;
        const platform::Mesh& mesh = *renderer->mesh();
        const QMatrix4x4 world = node->worldMatrix();
        std::vector<QPointF> points = Projected(*camera, mesh, world);
        if (points.size() < 3)
            return;
        const QVector3D normal =
            world.mapVector(mesh.normals().empty() ? QVector3D(0, 1, 0) : mesh.normals().front())
                .normalized();
        const QVector3D at = world.map(mesh.vertices().front());
        // Seen from behind, a face is not drawn, as the 3D view culls it.
        if (QVector3D::dotProduct(at - camera->node()->worldPosition(), normal) >= 0)
            return;
        const auto& material = renderer->material();
        const QColor base = material ? material->color() : QColor(255, 0, 255);
        shapes.push_back(
            {{Hull(points), Lit(base, normal, lights, material && material->unlit())}, at, normal});
    });

    // Where two faces overlap, the one nearer the camera there is painted after the other.
    const size_t n = shapes.size();
    std::vector<std::vector<size_t>> after(n);
    std::vector<int> before(n, 0);
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            const QPolygonF overlap = shapes[a].face.polygon.intersected(shapes[b].face.polygon);
            if (overlap.size() < 3)
                continue;
            const QPointF centre = overlap.boundingRect().center();
            const QPointF pixel(centre.x(), height - centre.y());
            const bool aNearer =
                Depth(*camera, shapes[a], pixel) < Depth(*camera, shapes[b], pixel);
            const size_t far = aNearer ? b : a, near = aNearer ? a : b;
            after[far].push_back(near);
            ++before[near];
        }
    }
    std::vector<Face> faces;
    std::vector<bool> done(n, false);
    // Kahn's order, taking the first ready face in scene order; a cycle (faces that cross)
    // is broken by the scene order.
    while (faces.size() < n) {
        size_t next = n;
        for (size_t i = 0; i < n && next == n; ++i)
            if (!done[i] && before[i] == 0)
                next = i;
        for (size_t i = 0; i < n && next == n; ++i)
            if (!done[i])
                next = i;
        done[next] = true;
        for (size_t later : after[next])
            --before[later];
        faces.push_back(shapes[next].face);
    }
    return faces;
}
