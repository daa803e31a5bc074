/*
 * Compares two answers to where a world point lands in the window: the camera's WorldToScreenPoint
 * and the centre of the pixels really drawn there. MarkerScreen turns the marker table into a JSON
 * screen, the fixture opens it at the parameter's size, and DrawnCentre finds each marker again in
 * the grabbed image by its colour alone. The colours must therefore stay distinct from one another
 * and from the black background.
 */
#include "platform/camera.h"
#include "window_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Marker {
    QVector3D world;
    QColor colour;
};

// Small unlit squares of pure colours on black, seen by a camera at an angle, so each one's
// drawn centre can be found and compared with the platform's projection of its point.
const Marker markers[] = {
    {{0, 0, 0}, Qt::red},     {{4, 0, 2}, Qt::green},        {{-5, 0, 3}, Qt::blue},
    {{3, 1, -2}, Qt::yellow}, {{-3, 0.5f, -1}, Qt::magenta}, {{6, 0, 5}, Qt::cyan},
};

QJsonArray Vec(const QVector3D& v) {
    return {v.x(), v.y(), v.z()};
}

QByteArray MarkerScreen() {
    QJsonArray nodes{
        QJsonObject{{"name", "Main Camera"},
                    {"position", Vec({1, 9, -11})},
                    {"rotation", Vec({38, -6, 0})},
                    {"camera", QJsonObject{{"fieldOfView", 45}, {"near", 0.1}, {"far", 100}}}}};
    int i = 0;
    for (const Marker& marker : markers)
        nodes.append(QJsonObject{
            {"name", QStringLiteral("Marker%1").arg(i++)},
            {"position", Vec(marker.world)},
            {"plane", QJsonArray{0.2, 0.2}},
            {"material", QJsonObject{{"shader", "Unlit"}, {"color", marker.colour.name()}}}});
    const QJsonObject screen{{"background", "#000000"}, {"nodes", nodes}, {"ui", QJsonArray()}};
    return QJsonDocument(screen).toJson();
}

// The centre of the pixels close to the colour, in pixels with the origin at the lower left.
std::optional<QPointF> DrawnCentre(const QImage& image, const QColor& colour) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The markers' colours differ from each other and from black by at least 255 in this
            // sum, so 90 cannot confuse two of them. A half-blended red edge pixel (128, 0, 0) is
            // off by 127 and is left out.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                    qAbs(c.blue() - colour.blue()) <
                90) {
                // The half moves from a pixel's corner to its centre.
                sx += x + 0.5, sy += y + 0.5, ++n;
            }
        }
    if (n == 0)
        return std::nullopt;
    // Image rows count downwards while the projection counts upwards, hence the flip: a lone pixel
    // in row 0 of a 720 high image gives 719.5.
    return QPointF(sx / n, image.height() - sy / n);
}

class ProjectionTest : public WindowFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(ProjectionTest, DrawnWhereThePlatformProjects) {
    OpenScreen(MarkerScreen(), GetParam());
    const QImage image = Grab();
    ASSERT_EQ(image.size(), GetParam());
    KeepScreenshot(
        image, QStringLiteral("projection-%1x%2").arg(GetParam().width()).arg(GetParam().height()));

    const platform::Camera* camera = engine_->scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    for (const Marker& marker : markers) {
        SCOPED_TRACE(marker.colour.name().toStdString());
        const QVector3D projected = camera->WorldToScreenPoint(marker.world);
        const auto drawn = DrawnCentre(image, marker.colour);
        // A marker that was not drawn, or lies outside the view, stops the test here before its
        // centre is read.
        ASSERT_TRUE(drawn.has_value());
        EXPECT_NEAR(drawn->x(), projected.x(), 2.0);
        EXPECT_NEAR(drawn->y(), projected.y(), 2.0);
    }
}

// One size is 16:9 and the other 4:3, so an aspect ratio fixed in either calculation would show up
// as an offset.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ProjectionTest,
                         ::testing::Values(QSize(1280, 720), QSize(1600, 1200)),
                         [](const auto& info) {
                             return QStringLiteral("w%1h%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

} // namespace
