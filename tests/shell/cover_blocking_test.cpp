/*
 * Checks that a cover with blocksTouches keeps taps from both a UI button and a collider in the 3D
 * scene. The fixture counts what arrives at each, and the test taps both with the cover shown,
 * hides it and taps again.
 */
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QJsonDocument>

namespace {

// A button and a touchable box in the middle of the screen, and a cover over both.
const char* const screenJson = R"({
  "background": "#000000",
  "nodes": [
    {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "camera": {"fieldOfView": 50, "near": 0.1, "far": 100}},
    {"name": "Box", "position": [0, 0, 0]}
  ],
  "ui": [
    {"name": "Press", "anchor": [0.5, 0.8], "size": [200, 60], "button": {}, "text": {"text": "press"}},
    {"name": "Cover", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
     "image": {"color": "#80000000", "blocksTouches": true}}
  ]
})";

class TouchCounter : public platform::Behaviour {
public:
    void OnTouch() override { ++touches; }
    int touches = 0;
};

class CoverBlockingTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        OpenScreen(screenJson, QSize(1280, 720));
        platform::Node* box = engine_->scene().Find("Box");
        box->AddComponent<platform::BoxCollider>(QVector3D(), QVector3D(2, 0.2f, 2));
        // The counter sits on the collider's node, so touches on the box arrive there.
        counter_ = box->AddComponent<TouchCounter>();
        engine_->ui().Find("Press")->button()->onClick.AddListener([this] { ++clicks_; });
        Frames(2);
    }

    // Real presses and releases where the button and the box are drawn.
    void TouchBoth() {
        ShellDriver driver(*shell_, *services_);
        const QPointF button = engine_->ui().Find("Press")->ScreenRect().center();
        driver.Tap(button);
        // The box stands at the world origin, so the zero vector is its position; the camera turns
        // that into the pixel to tap.
        const QVector3D box = engine_->scene().mainCamera()->WorldToScreenPoint(QVector3D());
        driver.Tap(QPointF(box.x(), box.y()));
        Frames(2);
    }

    TouchCounter* counter_ = nullptr;
    int clicks_ = 0;
};

TEST_F(CoverBlockingTest, ShownCoverStopsTouchesToButtonsAndTable) {
    TouchBoth();
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(counter_->touches, 0);

    // The second round also proves the first: the same taps now arrive, so the zeros came from the
    // cover and not from missed targets. The counts aren't reset, so 1 means that nothing arrived
    // late from the covered round.
    engine_->ui().Find("Cover")->SetActive(false);
    Frames(2);
    TouchBoth();
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(counter_->touches, 1);
}

} // namespace
