#include "platform/camera.h"
#include "platform/ui_element.h"
#include "shell/card_texture_painter.h"
#include "window_fixture.h"

namespace {

// A face drawn in 3D, unlit and seen from straight above, beside the same face as a 2D
// image: the 3D material uses the 2D image's texture, so both must show the painted face,
// the right way up and unmirrored.
const char* const screenJson = R"({
  "background": "#000000",
  "nodes": [
    {"name": "Main Camera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "camera": {"fieldOfView": 40, "near": 0.1, "far": 100}},
    {"name": "Face", "position": [-1.6, 0, 0], "plane": [2.56, 3.66],
     "material": {"shader": "Unlit", "texture": "Texture/wr"}}
  ],
  "ui": [
    {"name": "Image", "anchor": [0.75, 0.5], "size": [256, 366],
     "image": {"texture": "Texture/wr"}}
  ]
})";

int Distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

class CardFaceWindowTest : public WindowFixture {};

TEST_F(CardFaceWindowTest, ThreeDFaceShowsTheImagesFaceUpright) {
    OpenScreen(screenJson, QSize(1280, 720));
    for (int i = 0; i < 200 && !shell_->sceneReady(); ++i)
        Frames(1);
    ASSERT_TRUE(shell_->sceneReady());
    Frames(3);
    const QImage shot = Grab().convertToFormat(QImage::Format_RGB32);
    KeepScreenshot(shot, QStringLiteral("card-face-3d-and-2d"));
    const QImage face = CardTexturePainter::Paint(QStringLiteral("Texture/wr"));
    const int height = shot.height();
    const platform::Camera* camera = engine_->scene().mainCamera();
    const QRectF image = engine_->ui().Find(QStringLiteral("Image"))->ScreenRect();
    // Within the white and the red band, above and below the band's middle (it is shaded
    // from top to bottom), clear of the title bar and the text box.
    for (const QPointF at :
         {QPointF(0.25, 0.3), QPointF(0.75, 0.3), QPointF(0.25, 0.55), QPointF(0.75, 0.55)}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(at.x()).arg(at.y()).toStdString());
        const QColor painted =
            face.pixelColor(int(at.x() * face.width()), int(at.y() * face.height()));
        // The image's rows run down from its top; the plane's texture rows run along +z,
        // which is up on the screen for this camera.
        const QVector3D world(-1.6f + float(at.x() - 0.5) * 2.56f, 0, float(0.5 - at.y()) * 3.66f);
        const QVector3D pixel = camera->WorldToScreenPoint(world);
        const QColor drawn3d = shot.pixelColor(qRound(pixel.x()), height - qRound(pixel.y()));
        const QColor drawn2d =
            shot.pixelColor(qRound(image.x() + at.x() * image.width()),
                            height - qRound(image.bottom() - at.y() * image.height()));
        EXPECT_LE(Distance(drawn2d, painted), 8)
            << drawn2d.name().toStdString() << " " << painted.name().toStdString();
        EXPECT_LE(Distance(drawn3d, painted), 8)
            << drawn3d.name().toStdString() << " " << painted.name().toStdString();
    }
}

} // namespace
