/*
 * Builds screens from JSON whose numbers lie far outside what a layout can use. A bad reference
 * resolution must stop the build with an error naming the field, while other numbers out of bounds
 * give way to defaults. The fixture's Build also lays out and hit-tests each screen, so a value
 * that passes the loader but upsets later steps shows up as well.
 */
#include "platform/behaviour_factory.h"
#include "platform/camera.h"
#include "platform/dropdown.h"
#include "platform/resources.h"
#include "platform/screen_loader.h"
#include "platform/text.h"
#include "platform/ui_element.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <stdexcept>

namespace platform {
namespace {

class ScreenLoaderBounds : public ::testing::Test {
protected:
    // Text that isn't valid JSON, or isn't an object, reaches the loader as an empty object, since
    // Qt gives one in that case. Errors from the loader pass through to the test, and the steps
    // after it run only on a screen that was built.
    std::unique_ptr<Screen> Build(const char* json) {
        const QJsonObject document = QJsonDocument::fromJson(json).object();
        auto screen = ScreenLoader(resources_, behaviours_).Build(0, document);
        // As a running screen is used: laid out and hit-tested.
        screen->ui->SetScreenSize(QSize(1280, 720));
        screen->ui->ApplyLayouts();
        screen->ui->ElementAt(QPointF(640, 360));
        screen->scene->TouchAt(QPointF(640, 360));
        return screen;
    }

    Resources resources_{QStringLiteral(SOLOTABLE_TEST_ASSETS)};
    BehaviourFactory behaviours_;
};

// A canvas this large would be scaled past what a pixel count holds: refused by name.
TEST_F(ScreenLoaderBounds, AReferenceResolutionOutOfBoundsIsRefused) {
    // Too wide, too high, zero and negative: each has just one bad side, so checking only one of
    // the two would let some of them through.
    for (const char* json :
         {R"({"referenceResolution": [1e30, 720]})", R"({"referenceResolution": [1280, 1e6]})",
          R"({"referenceResolution": [0, 720]})", R"({"referenceResolution": [-5, 720]})"}) {
        SCOPED_TRACE(json);
        // Caught by hand because the message must name the field, which EXPECT_THROW alone can't
        // check. An exception of another type isn't caught here and fails the test.
        try {
            Build(json);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("referenceResolution"), std::string::npos)
                << error.what();
        }
    }
    // A large width that is still accepted, so the bound can't be tightened below it unnoticed.
    EXPECT_EQ(Build(R"({"referenceResolution": [100000, 720]})")->ui->referenceResolution(),
              QSizeF(100000, 720));
}

// Each number outside its bounds reads as if it were missing.
TEST_F(ScreenLoaderBounds, NumbersOutOfBoundsReadAsTheirDefaults) {
    // Floor, the image's radius, the input field and the list's layout have no expectation of
    // their own; for them it is enough that Build gets through layout and hit test.
    const auto screen = Build(R"({
        "nodes": [{"name": "Eye", "position": [1e30, 0, 0], "scale": [1, -1e300, 1],
                   "camera": {"fieldOfView": 1e30, "near": -1, "far": 1e300}},
                  {"name": "Floor", "plane": [1e30, 2]}],
        "ui": [{"name": "Box", "position": [1e30, 0], "size": [5, 1e30], "anchor": [1e9, 0],
                "text": {"text": "x", "size": 1e30},
                "image": {"radius": -1e30},
                "inputField": {"fontSize": 1e30},
                "dropdown": {"options": ["a", "b"], "value": 1e30}},
               {"name": "List", "layout": {"spacing": 1e30, "padding": -1e30, "cell": [1e30, 1]},
                "children": [{"name": "One"}, {"name": "Two"}]}]})");
    const Node* eye = screen->scene->Find(QStringLiteral("Eye"));
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->localPosition(), QVector3D(0, 0, 0));
    EXPECT_EQ(eye->localScale(), QVector3D(1, 1, 1));
    const Camera* camera = eye->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->nearClip(), 0.1f);
    EXPECT_EQ(camera->farClip(), 1000);

    const UiElement* box = screen->ui->Find(QStringLiteral("Box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->anchoredPosition(), QPointF(0, 0));
    // One bad number discards the whole pair: the width of 5 was fine, yet the size becomes 100 by
    // 100. The anchor's valid 0 likewise turns into 0.5.
    EXPECT_EQ(box->sizeDelta(), QSizeF(100, 100));
    EXPECT_EQ(box->anchorMin(), QPointF(0.5, 0.5));
    EXPECT_EQ(box->text()->size(), 24); // a text's default size
    EXPECT_EQ(box->dropdown()->value(), 0);
}

// The inputs the fuzzer found are kept and must keep building or being refused.
TEST_F(ScreenLoaderBounds, FuzzFindingsStayHarmless) {
    QFile file(QStringLiteral(SOLOTABLE_TEST_FUZZ_CORPUS "/screen_loader/huge_reference.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes read from the file are a temporary that lives until the end of the full
    // expression, so the pointer into them stays good for the whole call.
    EXPECT_THROW(Build(file.readAll().constData()), std::runtime_error);
}

} // namespace
} // namespace platform
