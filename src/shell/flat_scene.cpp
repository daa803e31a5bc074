/*
 * Walks the scene's active nodes, groups each mesh's triangles into planes, and turns each plane
 * seen from its front into one 2D face with an outline, a colour or light and, for a texture, a
 * mapping. Faces drives this: Planes finds the groups, See projects and lights one of them, and
 * FlatSceneOrder sorts the results. Geometry stays in world space until it is projected. Light is
 * summed in linear values, and a plain face's colour goes back to sRGB only after that. Drawable
 * and Textured walk the same nodes without projecting anything.
 */
#include "shell/flat_scene.h"

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "shell/flat_scene_order.h"

#include <QQuaternion>
#include <QVector2D>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using platform::Node;

struct DirectionalLight {
    QVector3D direction; // where the light goes, in the scene's world
    QVector3D color;     // linear
    float brightness;
};

// The triangles of a mesh that lie in one plane and face one way.
struct Plane {
    QVector3D normal; // of the triangles' visible side
    float offset;
    std::vector<int> triangles; // first index of each in the mesh's list
};

// What the 3D view does with a shown face's plane.
struct Seen {
    FlatScene::Face face;
    FlatSceneOrder::Face order;
};

QVector3D LinearColor(const QColor& color) {
    return {FlatScene::Linear(color.redF()), FlatScene::Linear(color.greenF()),
            FlatScene::Linear(color.blueF())};
}

// Parents come before their children and siblings in order. An inactive node hides its whole
// subtree, so its children are not asked.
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
    // Only the first light in tree order counts; the walk goes on after it but changes nothing.
    Visit(scene.root(), [&found](const Node* node) {
        if (!found)
            found = node->GetComponent<platform::Light>();
    });
    if (found) {
        lights.push_back({found->node()->worldRotation().rotatedVector({0, 0, 1}),
                          LinearColor(found->color()), found->brightness()});
    }
    // The window's fill light, pitched up from the player's side; the window mirrors the
    // world's z, so its forward, -z there, is +z here.
    const QQuaternion pitch = QQuaternion::fromEulerAngles(-FlatScene::kFillPitchDegrees, 0, 0);
    lights.push_back({pitch.rotatedVector({0, 0, 1}), {1, 1, 1}, FlatScene::kFillBrightness});
    return lights;
}

// The light falling on a face of this normal, per linear channel.
QVector3D Lighting(const QVector3D& normal, const std::vector<DirectionalLight>& lights) {
    QVector3D sum;
    for (const DirectionalLight& light : lights) {
        // The direction points away from the light, hence the minus. A face turned away gets zero,
        // not a negative share that would darken the other lights' sum. The sum may exceed 1.
        const float lambert = std::max(0.0f, QVector3D::dotProduct(normal, -light.direction));
        sum += lambert * light.brightness * light.color;
    }
    return sum;
}

QColor Lit(const QColor& base, const QVector3D& light) {
    const QVector3D lit = LinearColor(base) * light;
    return QColor::fromRgbF(FlatScene::Srgb(lit.x()), FlatScene::Srgb(lit.y()),
                            FlatScene::Srgb(lit.z()), base.alphaF());
}

// The convex outline of the points, counter-clockwise.
QPolygonF Hull(std::vector<QPointF> points) {
    // The outline is built as a lower and an upper chain, which needs the points sorted by x, then
    // y. There must be at least one point, since the second loop starts from size minus one; See
    // passes three or more.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Zero is dropped too, so repeated points and points along a straight edge leave no
        // corners.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The limit t keeps the way back from removing corners of the finished first chain.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the point the first began with, so the last one is a repeat.
    hull.resize(k > 1 ? k - 1 : k);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// Corners are the mesh's vertices in world space, at the same indices. A box gives six planes of
// two triangles each; its opposite sides stay apart because their normals differ in sign.
std::vector<Plane> Planes(const platform::Mesh& mesh, const std::vector<QVector3D>& corners) {
    std::vector<Plane> planes;
    const auto& triangles = mesh.triangles();
    const auto count = int(corners.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        QVector3D normal = QVector3D::crossProduct(corners[size_t(b)] - corners[size_t(a)],
                                                   corners[size_t(c)] - corners[size_t(a)]);
        // A triangle with almost no area has no usable normal, and normalizing it would give a
        // meaningless plane.
        if (normal.lengthSquared() < 1e-12f)
            continue;
        normal.normalize();
        const float offset = QVector3D::dotProduct(normal, corners[size_t(a)]);
        // Compared with the first triangle of each plane. The slack allows normals about a quarter
        // of a degree apart, and offsets must agree to 0.0001, so that cards stacked closely keep
        // planes of their own.
        auto same = std::find_if(planes.begin(), planes.end(), [&](const Plane& plane) {
            return QVector3D::dotProduct(plane.normal, normal) > 1 - 1e-5f &&
                   std::abs(plane.offset - offset) < 1e-4f;
        });
        if (same == planes.end())
            same = planes.insert(planes.end(), Plane{normal, offset, {}});
        same->triangles.push_back(int(t));
    }
    return planes;
}

// The plane's triangles in window pixels, cut where they pass behind the camera's near
// plane, as one shape; points gets their corners.
QPainterPath Projected(const platform::Camera& camera, const std::vector<QVector3D>& corners,
                       const std::vector<int>& triangles, const Plane& plane,
                       std::vector<QPointF>& points) {
    const float nearest = camera.nearClip();
    const float height = float(camera.viewport().height());
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    for (int t : plane.triangles) {
        QVector3D corner[3];
        float depth[3];
        for (int i = 0; i < 3; ++i) {
            corner[i] = corners[size_t(triangles[size_t(t) + size_t(i)])];
            depth[i] = camera.WorldToScreenPoint(corner[i]).z();
        }
        QPolygonF polygon;
        const auto add = [&](const QVector3D& at) {
            const QVector3D screen = camera.WorldToScreenPoint(at);
            // The camera counts y from the bottom of the viewport and the window from the top.
            polygon << QPointF(screen.x(), height - screen.y());
        };
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (depth[i] >= nearest)
                add(corner[i]);
            // An edge that crosses the near plane adds the point where it does. With depths 0.5
            // and 2.5 and the plane at 1, f is 0.25. The two depths lie on different sides, so the
            // divisor is never zero. One corner cut off leaves four points, two leave three.
            if ((depth[i] >= nearest) != (depth[j] >= nearest)) {
                const float f = (nearest - depth[i]) / (depth[j] - depth[i]);
                add(corner[i] + (corner[j] - corner[i]) * f);
            }
        }
        // A triangle wholly behind the near plane added no points.
        if (polygon.size() < 3)
            continue;
        shape.addPolygon(polygon);
        shape.closeSubpath();
        points.insert(points.end(), polygon.begin(), polygon.end());
    }
    return shape;
}

// Texture coordinates to window pixels for the plane of a triangle, through the camera's
// perspective: the world point of (u, v) is an affine map of them, and the projection of
// it divides by its depth, which makes the whole a projective map.
std::optional<QTransform> TextureToWindow(const platform::Camera& camera, const QVector3D p[3],
                                          const QVector2D uv[3]) {
    const QVector3D e1 = p[1] - p[0], e2 = p[2] - p[0];
    const float du1 = uv[1].x() - uv[0].x(), dv1 = uv[1].y() - uv[0].y();
    const float du2 = uv[2].x() - uv[0].x(), dv2 = uv[2].y() - uv[0].y();
    // Twice the triangle's signed area in texture space. Near zero, the coordinates do not span a
    // plane and there is no map to solve for.
    const float det = du1 * dv2 - du2 * dv1;
    if (std::abs(det) < 1e-9f)
        return std::nullopt;
    // World steps for one unit of u and of v, and below them the world point at (0, 0). With
    // coordinates (0, 0), (1, 0) and (0, 1) these are simply e1, e2 and p[0].
    const QVector3D alongU = (e1 * dv2 - e2 * dv1) / det;
    const QVector3D alongV = (e2 * du1 - e1 * du2) / det;
    const QVector3D origin = p[0] - uv[0].x() * alongU - uv[0].y() * alongV;
    const platform::Node* eye = camera.node();
    const QQuaternion toView = eye->worldRotation().inverted();
    const QVector3D a = toView.rotatedVector(alongU);
    const QVector3D b = toView.rotatedVector(alongV);
    const QVector3D o = toView.rotatedVector(origin - eye->worldPosition());
    const qreal width = std::max(1, camera.viewport().width());
    const qreal height = std::max(1, camera.viewport().height());
    // The field of view is vertical, so the horizontal factor is scaled by height over width. A
    // point at the top edge has y / z = 1 / f, which makes its window y zero.
    const qreal f = 1 / std::tan(qDegreesToRadians(qreal(camera.fieldOfView())) / 2);
    const qreal fx = f * height / width;
    // Window x and y (origin top left) times the depth, and the depth.
    const auto x = [&](const QVector3D& v) { return width / 2 * (v.z() + fx * v.x()); };
    const auto y = [&](const QVector3D& v) { return height / 2 * (v.z() - f * v.y()); };
    const auto w = [](const QVector3D& v) { return qreal(v.z()); };
    // QTransform multiplies (u, v, 1) from the left, so each row holds the image of one basis
    // vector, and its third column is the depth that it divides by.
    return QTransform(x(a), y(a), w(a), x(b), y(b), w(b), x(o), y(o), w(o));
}

// Fills both halves of a face, what to paint and what to sort by; nothing when the plane is turned
// away or lies wholly behind the near plane.
std::optional<Seen> See(const platform::Camera& camera, const platform::MeshRenderer& renderer,
                        const std::vector<QVector3D>& corners, const QMatrix4x4& world,
                        const Plane& plane, const std::vector<DirectionalLight>& lights) {
    const platform::Mesh& mesh = *renderer.mesh();
    const auto& triangles = mesh.triangles();
    // Any corner will do, since all of them lie in the plane.
    const QVector3D at = corners[size_t(triangles[size_t(plane.triangles.front())])];
    // Seen from behind, a face is not drawn, as the 3D view culls it.
    if (QVector3D::dotProduct(at - camera.node()->worldPosition(), plane.normal) >= 0)
        return std::nullopt;
    std::vector<QPointF> points;
    Seen seen;
    seen.face.shape = Projected(camera, corners, triangles, plane, points);
    if (points.size() < 3)
        return std::nullopt;
    seen.order.hull = Hull(std::move(points));
    seen.order.normal = plane.normal;
    // Lit as the 3D view lights it: by the mesh's normals, which may lean off the plane's
    // where a face shares its corners with others (the thin sides of a card's back). The
    // light between such corners varies; its mean is what a pile of such sides shows.
    const bool normals = mesh.normals().size() == corners.size();
    QVector3D cornerLight;
    int lit = 0;
    // Averages over triangle corners, so a vertex that two triangles share counts twice. A zero
    // normal is left out; if none remains, the plane's own normal is used.
    for (int t : plane.triangles) {
        for (int i = 0; i < 3; ++i) {
            const auto index = size_t(triangles[size_t(t) + size_t(i)]);
            seen.order.corners.push_back(corners[index]);
            const QVector3D normal =
                normals ? world.mapVector(mesh.normals()[index]).normalized() : QVector3D();
            if (normal.lengthSquared() > 0.5f) {
                cornerLight += Lighting(normal, lights);
                ++lit;
            }
        }
    }
    const auto& material = renderer.material();
    // Magenta stands in for a missing material.
    const QColor base = material ? material->color() : QColor(255, 0, 255);
    const bool unlit = material && material->unlit();
    const QVector3D light = unlit ? QVector3D(1, 1, 1)
                            : lit ? cornerLight / float(lit)
                                  : Lighting(plane.normal, lights);
    if (!material || !material->mainTexture()) {
        seen.face.color = Lit(base, light);
        return seen;
    }
    seen.face.texture = material->mainTexture()->path();
    // The base colour is folded into the light here, because the painter multiplies the image by
    // this alone.
    seen.face.light = LinearColor(base) * light;
    seen.face.color = base;
    if (mesh.uv().size() == corners.size()) {
        // The first triangle's mapping serves the whole plane. If it cannot be solved, mapped
        // stays false and the face is shown in a single texel.
        const int t = plane.triangles.front();
        QVector3D p[3];
        QVector2D uv[3];
        for (int i = 0; i < 3; ++i) {
            const auto index = size_t(triangles[size_t(t) + size_t(i)]);
            p[i] = corners[index];
            uv[i] = mesh.uv()[index];
        }
        if (const auto toWindow = TextureToWindow(camera, p, uv)) {
            seen.face.mapped = true;
            seen.face.toWindow = *toWindow;
        }
    }
    return seen;
}

bool Shows(const platform::MeshRenderer* renderer) {
    return renderer && renderer->mesh() && renderer->mesh()->triangles().size() >= 3;
}

} // namespace

// The sRGB curve, straight near black and a power above: 0.5 becomes about 0.214, and Srgb turns
// that back into 0.5.
float FlatScene::Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float FlatScene::Srgb(float c) {
    // Light sums may pass 1, so a white face under 1.35 saturates at 1.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

bool FlatScene::Drawable(const platform::Scene& scene) {
    bool drawable = scene.mainCamera() != nullptr;
    Visit(scene.root(), [&drawable](const Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        if (!renderer || !renderer->mesh())
            return;
        const auto& material = renderer->material();
        // A mesh without a material passes, as See has a colour for it. One unsuitable material
        // anywhere in the active tree makes the whole scene undrawable.
        drawable = drawable && (!material || material->shader() == QLatin1String("Standard") ||
                                material->unlit());
    });
    return drawable;
}

bool FlatScene::Textured(const platform::Scene& scene) {
    bool textured = false;
    Visit(scene.root(), [&textured](const Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        textured = textured ||
                   (Shows(renderer) && renderer->material() && renderer->material()->mainTexture());
    });
    return textured;
}

std::vector<FlatScene::Face> FlatScene::Faces(const platform::Scene& scene) {
    const platform::Camera* camera = scene.mainCamera();
    if (!camera)
        return {};
    const std::vector<DirectionalLight> lights = Lights(scene);
    std::vector<Face> shown;
    // Runs parallel to shown: both are appended together, so an index from the sort names the same
    // face in each.
    std::vector<FlatSceneOrder::Face> order;
    Visit(scene.root(), [&](const Node* node) {
        const auto* renderer = node->GetComponent<platform::MeshRenderer>();
        if (!Shows(renderer))
            return;
        const QMatrix4x4 world = node->worldMatrix();
        std::vector<QVector3D> corners;
        corners.reserve(renderer->mesh()->vertices().size());
        for (const QVector3D& vertex : renderer->mesh()->vertices())
            corners.push_back(world.map(vertex));
        for (const Plane& plane : Planes(*renderer->mesh(), corners)) {
            if (auto seen = See(*camera, *renderer, corners, world, plane, lights)) {
                shown.push_back(std::move(seen->face));
                order.push_back(std::move(seen->order));
            }
        }
    });
    std::vector<Face> faces;
    faces.reserve(shown.size());
    // The sort gives each index once, so moving the faces out is sound.
    for (size_t i : FlatSceneOrder::Order(order, *camera))
        faces.push_back(std::move(shown[i]));
    return faces;
}
