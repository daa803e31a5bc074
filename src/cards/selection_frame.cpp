/*
 * Keeps a glow of four bars around the card rings passed to Shown and resizes them every frame, so
 * that each side aims at a minimum width on the screen. LateUpdate drops stale rings from the
 * shared list, converts the minimum to pixels and hands the rings to Widen, which gets the bars
 * from Glow, built on first use. Bar i under the glow belongs to side i of kSides; Widen and
 * DrawnWidth both depend on that order.
 */
#include "cards/selection_frame.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/resources.h"

#include <algorithm>
#include <cmath>

namespace {

// The ring's outer edge, as the card draws it, and the glow's planes just off its faces.
constexpr float kOuterX = 0.915f;
constexpr float kOuterY = 1.29f;
constexpr float kFaceOffset = 0.014f;
// A glow never wider than this, in card units, so a card seen edge on is not buried in it.
constexpr float kMostWidth = 0.6f;
constexpr float kLeastWidth = 0.08f;
constexpr double kMmPerInch = 25.4;

const QString kRing = QStringLiteral("CardSelection");
const QString kGlow = QStringLiteral("CardGlow");

// Left, right, bottom, top: the side's outward direction in the card's plane.
constexpr QVector2D kSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

QVector2D EdgeMiddle(const QVector2D& side) {
    return {side.x() * kOuterX, side.y() * kOuterY};
}

// The length in pixels of a segment given in the ring's plane, or 0 when either end has no
// positive depth; Widen takes 0 as not measurable.
double Drawn(const platform::Node& ring, const platform::Camera& camera, const QVector2D& from,
             const QVector2D& to) {
    const QMatrix4x4 world = ring.worldMatrix();
    const QVector3D a = camera.WorldToScreenPoint(world.map(QVector3D(from, 0)));
    const QVector3D b = camera.WorldToScreenPoint(world.map(QVector3D(to, 0)));
    if (a.z() <= 0 || b.z() <= 0)
        return 0;
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

platform::Node* Child(const platform::Node& node, const QString& name) {
    for (int i = 0; i < node.childCount(); ++i)
        if (node.child(i)->name() == name)
            return node.child(i);
    return nullptr;
}

// A unit square on both faces of the card, seen from either side.
std::shared_ptr<platform::Mesh> BarMesh() {
    auto mesh = std::make_shared<platform::Mesh>();
    std::vector<QVector3D> vertices;
    for (const float z : {-kFaceOffset, kFaceOffset})
        vertices.insert(vertices.end(),
                        {{-0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z}, {0.5f, -0.5f, z}});
    mesh->SetVertices(std::move(vertices));
    // Corners 0 to 3 are the face at the lower z, 4 to 7 the other; the second runs the opposite
    // way round, so the two look away from each other.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace

void SelectionFrame::Shown(platform::Node& ring) {
    // Dropping the ring's earlier entry keeps it listed once however often it is shown.
    std::erase_if(shown_, [&](const platform::NodeRef& kept) {
        const platform::Node* node = kept.get();
        return !node || node == &ring;
    });
    shown_.push_back(ring.ref());
}

// Only a card shows a ring, and only its selection shows or hides it.
void SelectionFrame::LateUpdate() {
    platform::Engine& engine = platform::Engine::Get();
    // A ring switched off itself leaves the list and must come through Shown again; one hidden by
    // a parent stays listed and is skipped below.
    std::erase_if(shown_, [](const platform::NodeRef& kept) {
        const platform::Node* ring = kept.get();
        return !ring || !ring->activeSelf();
    });
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!camera)
        return;
    // At 96 dpi, 1 mm is 96 / 25.4, about 3.8 pixels.
    const double leastPx = kLeastMm * engine.dpi() / kMmPerInch;
    for (const platform::NodeRef& kept : shown_)
        if (platform::Node* ring = kept.get();
            ring && ring->scene() == &engine.scene() && ring->activeInHierarchy())
            Widen(*ring, *camera, leastPx);
}

// Each side as wide as a millimetre needs where that side is drawn, with a little to spare.
void SelectionFrame::Widen(platform::Node& ring, const platform::Camera& camera, double leastPx) {
    platform::Node* glow = Glow(ring);
    for (int i = 0; i < 4; ++i) {
        const QVector2D side = kSides[i];
        const QVector2D edge = EdgeMiddle(side);
        // Measured over a tenth of a unit outward from the edge: 5 pixels there mean 50 per unit,
        // so 3.8 pixels ask for 1.1 * 3.8 / 50, about 0.084 units.
        const double perUnit = Drawn(ring, camera, edge, edge + side * 0.1f) / 0.1;
        const float width =
            perUnit > 0 ? std::clamp(float(1.1 * leastPx / perUnit), kLeastWidth, kMostWidth)
                        : kLeastWidth;
        platform::Node* bar = glow->child(i);
        // Half a width outward, so the bar's inner edge lies on the ring's outer edge.
        const QVector2D centre = edge + side * (width / 2);
        const bool across = side.x() != 0;
        bar->SetLocalPosition(QVector3D(centre, 0));
        // The left and right bars run their own width past both ends to fill the corners; the
        // other two stop at the ring's sides, so no bars overlap.
        bar->SetLocalScale(across ? QVector3D(width, 2 * (kOuterY + width), 1)
                                  : QVector3D(2 * kOuterX, width, 1));
    }
}

platform::Node* SelectionFrame::Glow(platform::Node& ring) {
    if (platform::Node* glow = Child(ring, kGlow))
        return glow;
    platform::Engine& engine = platform::Engine::Get();
    if (!bar_)
        bar_ = BarMesh();
    const auto material = engine.resources().LoadMaterial(QStringLiteral("Material/selection"));
    platform::Node* glow = engine.scene().CreateNode(kGlow, &ring);
    for (int i = 0; i < 4; ++i) {
        platform::Node* bar = engine.scene().CreateNode(QStringLiteral("Bar"), glow);
        bar->AddComponent<platform::MeshRenderer>(bar_, material);
    }
    return glow;
}

double SelectionFrame::DrawnWidth(const platform::Node& cardNode, const platform::Camera& camera) {
    const platform::Node* ring = Child(cardNode, kRing);
    const platform::Node* glow = ring && ring->activeInHierarchy() ? Child(*ring, kGlow) : nullptr;
    if (!glow || glow->childCount() != 4)
        return 0;
    double narrowest = 1e9;
    for (int i = 0; i < 4; ++i) {
        const platform::Node* bar = glow->child(i);
        const QVector2D side = kSides[i];
        // The thickness lies on x for the left and right bars and on y for the others, as Widen
        // set it.
        const float width = side.x() != 0 ? bar->localScale().x() : bar->localScale().y();
        const QVector2D edge = EdgeMiddle(side);
        narrowest = std::min(narrowest, Drawn(*ring, camera, edge, edge + side * width));
    }
    return narrowest;
}
