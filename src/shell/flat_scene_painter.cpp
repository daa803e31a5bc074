/*
 * Paints faces in the order given, so later ones cover earlier ones, each with a brush chosen by
 * what the face carries: its colour, one lit texel, or a lit copy of its image. Light is
 * multiplied in on linear values, so levels are decoded first and encoded again after. For images
 * this goes through one table per channel, and the result is kept by texture and light for later
 * paints. A texture without an image shows as magenta.
 */
#include "shell/flat_scene_painter.h"

#include <QPainter>
#include <array>
#include <cmath>

namespace {

// The light's channels to 1/4096: equal for faces that lie the same way.
QString Key(const QString& texture, const QVector3D& light) {
    // Lights of 0.5 and 0.50001 both round to 2048 here and so share one copy.
    return texture + QLatin1Char('@') + QString::number(std::lround(light.x() * 4096)) +
           QLatin1Char(',') + QString::number(std::lround(light.y() * 4096)) + QLatin1Char(',') +
           QString::number(std::lround(light.z() * 4096));
}

const std::array<float, 256>& LinearLevels() {
    // Decoded on the first call only, since the levels do not depend on the light.
    static const std::array<float, 256> levels = [] {
        std::array<float, 256> linear{};
        for (int i = 0; i < 256; ++i)
            linear[size_t(i)] = FlatScene::Linear(float(i) / 255);
        return linear;
    }();
    return levels;
}

// Each level of one channel, lit.
std::array<uchar, 256> Curve(float light) {
    const std::array<float, 256>& linear = LinearLevels();
    std::array<uchar, 256> curve{};
    for (size_t i = 0; i < 256; ++i)
        curve[i] = uchar(std::lround(FlatScene::Srgb(linear[i] * light) * 255));
    return curve;
}

QImage Lit(const QImage& source, const QVector3D& light) {
    // This format has its bytes in the order red, green, blue, alpha on every machine, with colour
    // not yet multiplied by alpha, as the curves need it.
    const QImage image = source.format() == QImage::Format_RGBA8888
                             ? source
                             : source.convertToFormat(QImage::Format_RGBA8888);
    const std::array<uchar, 256> red = Curve(light.x()), green = Curve(light.y()),
                                 blue = Curve(light.z());
    QImage lit(image.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(lit.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += 4) {
            const QRgb rgba = qRgba(red[in[0]], green[in[1]], blue[in[2]], in[3]);
            // Premultiplying leaves an opaque pixel as it is; red 200 at alpha 128 becomes 100.
            out[x] = in[3] == 255 ? rgba : qPremultiply(rgba);
        }
    }
    return lit;
}

} // namespace

// The reference points into lit_, so it holds only until the next call, which may insert or clear.
// A null image is kept too, so a missing texture is not asked for at every paint.
const QImage& FlatScenePainter::LitImage(const QString& texture, const QVector3D& light) {
    const QString key = Key(texture, light);
    auto found = lit_.find(key);
    if (found != lit_.end())
        return *found;
    if (lit_.size() >= kKept)
        lit_.clear();
    const QImage image = images_(texture);
    return *lit_.insert(key, image.isNull() ? QImage() : Lit(image, light));
}

// Where a mesh has no texture coordinates the 3D view samples them all at (0, 0): the
// bottom left of the image, whose rows run top down.
QColor FlatScenePainter::LitTexel(const QString& texture, const QVector3D& light) {
    const QImage image = images_(texture);
    if (image.isNull())
        return QColor(255, 0, 255);
    const QColor texel = image.pixelColor(0, image.height() - 1);
    return QColor::fromRgbF(FlatScene::Srgb(FlatScene::Linear(texel.redF()) * light.x()),
                            FlatScene::Srgb(FlatScene::Linear(texel.greenF()) * light.y()),
                            FlatScene::Srgb(FlatScene::Linear(texel.blueF()) * light.z()),
                            texel.alphaF());
}

void FlatScenePainter::Paint(QPainter& painter, const std::vector<FlatScene::Face>& faces) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    for (const FlatScene::Face& face : faces) {
        if (face.texture.isEmpty()) {
            painter.setBrush(face.color);
        } else if (!face.mapped) {
            painter.setBrush(LitTexel(face.texture, face.light));
        } else {
            const QImage& image = LitImage(face.texture, face.light);
            if (image.isNull()) {
                painter.setBrush(QColor(255, 0, 255));
            } else {
                // Image pixels (rows top down) to texture coordinates (v up), then on.
                QBrush brush(image);
                // The left transform applies first: in an image 100 high, row 0 goes to v = 1 and
                // row 100 to v = 0.
                brush.setTransform(
                    QTransform(1.0 / image.width(), 0, 0, -1.0 / image.height(), 0, 1) *
                    face.toWindow);
                painter.setBrush(brush);
            }
        }
        painter.drawPath(face.shape);
    }
}
