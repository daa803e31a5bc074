/*
 * Measures how much of a card's face can be seen by casting rays at a grid of sample points. The
 * constructor projects every collider box to a screen rectangle once; each sample then raycasts
 * only the colliders whose rectangle holds its pixel. The rectangles are a snapshot, so a scene or
 * camera that moves needs a new object. The engine and the cover are kept by reference and must
 * outlive it.
 */
#include "script/card_sight.h"

#include "cards/card.h"
#include "cards/card_controller.h"
#include "cards/card_screen_rect.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "script/screen_cover.h"

#include <algorithm>

namespace script {

namespace {

// Half the card's width and length in its node's local units; the face lies in the plane z = 0.
constexpr float kHalfWidth = 1.75f / 2;
constexpr float kHalfLength = 2.5f / 2;
constexpr int kColumns = 7;
constexpr int kRows = 10;

// A box partly behind the camera may be drawn anywhere, so it is tested everywhere.
QRectF BoxOnScreen(const platform::Scene::Collider& collider, const platform::Camera& camera) {
    const QMatrix4x4 world = collider.toLocal.inverted();
    const QVector3D half = collider.box->size() / 2;
    QRectF rect;
    // The three low bits of corner pick the sign on x, y and z, so 0 to 7 visits all eight
    // corners; corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const QVector3D local =
            collider.box->center() + QVector3D(corner & 1 ? half.x() : -half.x(),
                                               corner & 2 ? half.y() : -half.y(),
                                               corner & 4 ? half.z() : -half.z());
        const QVector3D pixel = camera.WorldToScreenPoint(world.map(local));
        if (pixel.z() <= 0)
            return QRectF(-1e9, -1e9, 2e9, 2e9);
        // The one-pixel margin also gives each corner an area: a union ignores a rectangle of zero
        // width and height, so bare points would be lost.
        rect |= QRectF(pixel.x() - 1, pixel.y() - 1, 2, 2);
    }
    return rect;
}

} // namespace

CardSight::CardSight(const platform::Engine& engine, const ScreenCover& cover)
    : engine_(engine), cover_(cover) {
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!camera)
        return;
    for (const platform::Scene::Collider& collider : engine.scene().Colliders())
        drawn_.push_back({BoxOnScreen(collider, *camera), collider});
}

QRectF CardSight::ScreenRect(const Card& card) const {
    const platform::Node* node = card.cardObject.get();
    const platform::Camera* camera = engine_.scene().mainCamera();
    if (!node || !camera || !node->activeInHierarchy())
        return {};
    return CardScreenRect(*node, *camera);
}

double CardSight::Visible(const Card& card) const {
    const platform::Node* node = card.cardObject.get();
    const platform::Camera* camera = engine_.scene().mainCamera();
    if (!node || !camera || !node->activeInHierarchy())
        return 0;
    const QMatrix4x4 world = node->worldMatrix();
    int seen = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Samples sit at cell centres, 0.25 apart both ways: columns run from -0.75 to 0.75
            // and rows from -1.125 to 1.125, so none falls on the card's edge.
            const QVector3D local(-kHalfWidth + (column + 0.5f) * 2 * kHalfWidth / kColumns,
                                  -kHalfLength + (row + 0.5f) * 2 * kHalfLength / kRows, 0);
            const QVector3D pixel = camera->WorldToScreenPoint(world.map(local));
            if (pixel.z() > 0 && Seen(card, QPointF(pixel.x(), pixel.y())))
                ++seen;
        }
    }
    // Samples behind the camera or outside the window still count in the total of 70, so 35 seen
    // gives 0.5.
    return double(seen) / (kRows * kColumns);
}

// Needs a main camera, which Visible checks before it calls. It reuses under_ as scratch space
// between samples, so calls on one object must not overlap.
bool CardSight::Seen(const Card& card, const QPointF& pixel) const {
    const QSize window = engine_.viewport();
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= window.width() ||
        pixel.y() >= window.height() || cover_.Covers(pixel))
        return false;
    // The nearest card along the line of sight is the one drawn there. Its face is told by
    // the touch handler on it: a multi-face card's faces lie a node deeper than a plain face.
    under_.clear();
    for (const Drawn& drawn : drawn_)
        if (drawn.screen.contains(pixel))
            under_.push_back(drawn.collider);
    const platform::Node* hit =
        platform::Scene::Raycast(engine_.scene().mainCamera()->ScreenPointToRay(pixel), under_);
    const CardController* face = hit ? hit->GetComponent<CardController>() : nullptr;
    return face && face->card == &card;
}

} // namespace script
