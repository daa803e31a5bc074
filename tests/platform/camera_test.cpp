/*
 * Projects world points to pixels and turns pixels back into rays, then checks the two against
 * each other and against values worked out by hand. The fixture holds one scene with a camera
 * raised to (1, 10, -2), pitched down 70 degrees and given a 1280 by 720 viewport; Ahead supplies
 * points on its view axis. Some tests then move the camera, its parent or its viewport between
 * projections, and others follow a ray or a touch from the screen to the node it hits.
 */
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

using platform::Behaviour;
using platform::BoxCollider;
using platform::Camera;
using platform::Node;
using platform::Ray;
using platform::Scene;

namespace {

// The line runs both ways from the origin, so a point behind it can also measure 0, and the result
// is a true distance only for a unit direction. The round-trip test therefore checks the
// direction's length and sign as well.
float DistanceToRay(const QVector3D& point, const Ray& ray) {
    return point.distanceToLine(ray.origin, ray.direction);
}

class Touched : public Behaviour {
public:
    int touches = 0;
    void OnTouch() override { ++touches; }
};

// A table camera: raised, looking down at the table with its top edge toward world +z,
// as on the play screen.
class CameraTest : public testing::Test {
protected:
    // Members are initialised in this order, and the node needs the scene as the camera needs the
    // node, so the order must stay.
    Scene scene;
    Node* eye = scene.CreateNode("Camera");
    Camera* camera = eye->AddComponent<Camera>(60.0f, 0.1f, 100.0f);
    const QPointF centre{640, 360};

    void SetUp() override {
        eye->SetLocalPosition({1, 10, -2});
        eye->SetLocalEulerAngles({70, 0, 0});
        camera->SetViewport({1280, 720});
    }
    // Local +z is the view direction. It is turned into world space without scaling, so the point
    // lies exactly this many units from the eye.
    QVector3D Ahead(float distance) const {
        return eye->worldPosition() + eye->TransformDirection({0, 0, distance});
    }
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheViewportCentre) {
    const QVector3D screen = camera->WorldToScreenPoint(Ahead(7));
    EXPECT_NEAR(screen.x(), centre.x(), 1e-3);
    EXPECT_NEAR(screen.y(), centre.y(), 1e-3);
    // The third component is the distance in front of the camera in world units, not a depth
    // squeezed into 0 to 1: 7 ahead reads 7.
    EXPECT_NEAR(screen.z(), 7, 1e-4);
}

TEST_F(CameraTest, RightIsLargerXAndUpIsLargerY) {
    const QVector3D ahead = Ahead(7);
    const QVector3D right = camera->WorldToScreenPoint(ahead + eye->TransformDirection({1, 0, 0}));
    const QVector3D up = camera->WorldToScreenPoint(ahead + eye->TransformDirection({0, 1, 0}));
    EXPECT_GT(right.x(), centre.x());
    EXPECT_NEAR(right.y(), centre.y(), 1e-3);
    EXPECT_GT(up.y(), centre.y()) << "the origin is at the lower left";
    EXPECT_NEAR(up.x(), centre.x(), 1e-3);
    // Looking down with the top toward +z: world +x is right, world +z is up the screen.
    EXPECT_GT(camera->WorldToScreenPoint(ahead + QVector3D(1, 0, 0)).x(), centre.x());
    EXPECT_GT(camera->WorldToScreenPoint(ahead + QVector3D(0, 0, 1)).y(), centre.y());
}

TEST_F(CameraTest, ProjectionFollowsTheFieldOfViewAndAspect) {
    eye->SetLocalPosition({0, 0, 0});
    eye->SetLocalRotation(QQuaternion());
    // No viewport is set on this second camera, so the expected pixels rest on it starting at 1280
    // by 720.
    Camera* wide = eye->AddComponent<Camera>(90.0f, 0.1f, 100.0f);
    // f = 1: (1, 0, 1) is at ndc x = 9 / 16, (0, 1, 2) at ndc y = 1 / 2.
    EXPECT_NEAR(wide->WorldToScreenPoint({1, 0, 1}).x(), (1 + 9.0f / 16) / 2 * 1280, 1e-2);
    // The height 1 at distance 2 gives 1 / 2, and (1 + 0.5) / 2 = 0.75 of 720 is pixel 540. Height
    // is not divided by the aspect, so the field of view is the vertical one.
    EXPECT_NEAR(wide->WorldToScreenPoint({0, 1, 2}).y(), 0.75f * 720, 1e-2);
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughTheProjectedPoint) {
    const QVector3D points[] = {Ahead(5), {0, 0, 0}, {3, 0, 2}, {-2, 1, 4}, {1.5f, -0.5f, -1}};
    for (const QVector3D& point : points) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y() << ", " << point.z());
        const QVector3D pixel = camera->WorldToScreenPoint(point);
        // A point behind the camera has no ray that leads forward to it, so the round trip means
        // something only for a positive distance.
        ASSERT_GT(pixel.z(), 0) << "in front of the camera";
        const Ray ray = camera->ScreenPointToRay({pixel.x(), pixel.y()});
        EXPECT_NEAR((ray.origin - eye->worldPosition()).length(), 0, 1e-5);
        EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
        EXPECT_NEAR(DistanceToRay(point, ray), 0, 1e-3);
        // The distance to the line would also be 0 for a ray pointing the opposite way; the
        // positive product rules that out.
        EXPECT_GT(QVector3D::dotProduct(point - ray.origin, ray.direction), 0);

        Node* target = scene.CreateNode("Target");
        target->SetLocalPosition(point);
        target->AddComponent<BoxCollider>(QVector3D(), QVector3D(0.2f, 0.2f, 0.2f));
        EXPECT_EQ(scene.Raycast(ray), target);
        // The targets stay in the scene, so each is switched off before the next point, or its box
        // could stop a later ray first.
        target->SetActive(false);
    }
}

// The view is kept between projections: after the camera, a node above it or the viewport
// changed, points must land where a camera made afresh at that placement puts them.
TEST_F(CameraTest, ProjectionFollowsTheCameraAfterItChanged) {
    Node* rig = scene.CreateNode("Rig");
    eye->SetParent(rig, true);
    // The changes add up: each starts from the placement the one before left. The last keeps the
    // local values while dropping the rig, so the camera jumps to another world placement.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the camera moves",
         [&] {
             eye->SetLocalPosition({0, 12, -4});
         }},
        {"the camera turns",
         [&] {
             eye->Rotate({-10, 5, 0});
         }},
        {"the rig moves",
         [&] {
             rig->SetLocalPosition({2, -1, 3});
         }},
        {"the rig turns",
         [&] {
             rig->SetLocalEulerAngles({0, 20, 0});
         }},
        {"the viewport changes",
         [&] {
             camera->SetViewport({1080, 2340});
         }},
        {"the camera leaves the rig", [&] { eye->SetParent(nullptr, false); }},
    };
    const QVector3D points[] = {{0, 0, 0}, {3, 0, 2}, {-2, 1, 4}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)camera->WorldToScreenPoint(points[0]);
        // The projection just before gives the camera a view to keep, so a change that fails to
        // renew it shows up as an old result.
        change();
        Scene fresh;
        Node* node = fresh.CreateNode("Camera");
        // This node has no placed parent, so the eye's world values serve as its local ones.
        node->SetLocalPosition(eye->worldPosition());
        node->SetLocalRotation(eye->worldRotation());
        auto* expected = node->AddComponent<Camera>(60.0f, 0.1f, 100.0f);
        // The viewport is read from the camera rather than written out, since one change replaces
        // it and the next still runs with the new size.
        expected->SetViewport(camera->viewport());
        for (const QVector3D& point : points) {
            const QVector3D got = camera->WorldToScreenPoint(point);
            const QVector3D want = expected->WorldToScreenPoint(point);
            EXPECT_NEAR(got.x(), want.x(), 1e-2);
            EXPECT_NEAR(got.y(), want.y(), 1e-2);
            EXPECT_NEAR(got.z(), want.z(), 1e-4);
        }
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstInDepthFirstOrder) {
    Node* later = scene.CreateNode("Later");
    later->AddComponent<Camera>(45.0f, 0.1f, 10.0f);
    EXPECT_EQ(scene.mainCamera(), camera);
    // Moving the eye behind its sibling makes the other camera the first one met, with no change
    // to either camera.
    eye->SetSiblingIndex(1);
    EXPECT_EQ(scene.mainCamera(), later->GetComponent<Camera>());
}

TEST_F(CameraTest, TouchAtCallsTheEnabledHandlersOfTheHitNode) {
    Node* card = scene.CreateNode("Card");
    // Six units down the view axis puts the card under the viewport centre, while its one-unit box
    // stays far from the corner pixel (5, 5) tried later.
    card->SetLocalPosition(Ahead(6));
    card->AddComponent<BoxCollider>(QVector3D(), QVector3D(1, 1, 1));
    auto* on = card->AddComponent<Touched>();
    auto* off = card->AddComponent<Touched>();
    off->SetEnabled(false);

    EXPECT_TRUE(scene.TouchAt(centre));
    EXPECT_EQ(on->touches, 1);
    EXPECT_EQ(off->touches, 0);

    EXPECT_FALSE(scene.TouchAt({5, 5}));
    EXPECT_EQ(on->touches, 1);

    // Touching the node directly needs no screen point or ray, and still reaches its handler.
    scene.TouchNode(card);
    EXPECT_EQ(on->touches, 2);
}

TEST(CameraLessSceneTest, TouchAtHitsNothing) {
    Scene scene;
    // The collider is there so that the miss comes from the lack of a camera and not from an empty
    // scene.
    scene.CreateNode("Card")->AddComponent<BoxCollider>(QVector3D(), QVector3D(1, 1, 1));
    EXPECT_FALSE(scene.TouchAt({640, 360}));
}

} // namespace
