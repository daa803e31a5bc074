/*
 * Draws placeholder-style card textures in code from nothing but a texture path. Paint checks the
 * path, strips its folder and chooses between the back and a face, where each letter of the name
 * becomes one vertical colour band. Both painters start from a filled image of the same fixed size
 * and build it up in layers, so the order of the drawing calls decides what stays visible.
 */
#include "shell/card_texture_painter.h"

#include "platform/resources.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor Band(QChar letter) {
    switch (letter.unicode()) {
    case 'w':
        return QColor(0xf2, 0xef, 0xe4);
    case 'u':
        return QColor(0x2f, 0x7f, 0xd8);
    case 'b':
        return QColor(0x4a, 0x44, 0x58);
    case 'r':
        return QColor(0xd8, 0x45, 0x2f);
    case 'g':
        return QColor(0x3a, 0x9a, 0x4a);
    // Any other character gives grey, including the space PaintFace uses for a face without
    // letters.
    default:
        return QColor(0x9a, 0x9e, 0xa3);
    }
}

QPainterPath Rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

QImage CardTexturePainter::Paint(const QString& texturePath) {
    if (!platform::Resources::IsTexturePath(texturePath))
        return {};
    const QString name = texturePath.mid(QStringLiteral("Texture/").size());
    if (name == QLatin1String("cardBack"))
        return PaintBack();
    // "colorless" is a word and not a list of letters: passed on as it is, it would be painted as
    // nine bands.
    return PaintFace(name == QLatin1String("colorless") ? QString() : name);
}

QImage CardTexturePainter::PaintFace(const QString& letters) {
    QImage image(Width, Height, QImage::Format_RGBA8888);
    image.fill(QColor(0x16, 0x16, 0x18));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF inner(12, 12, Width - 24, Height - 24);
    // The bands are plain rectangles; this clip gives them the card's rounded corners.
    p.setClipPath(Rounded(inner, 10));
    const QString bands = letters.isEmpty() ? QStringLiteral(" ") : letters;
    // The bands share the width equally: "wu" gives two halves, the left from w and the right from
    // u. bands is never empty, so the division is sound.
    const qreal bandWidth = inner.width() / bands.size();
    for (qsizetype i = 0; i < bands.size(); ++i) {
        // The extra half pixel overlaps the next band, so no seam shows where a band's edge falls
        // between pixels. The clip cuts off what the last band adds.
        const QRectF band(inner.left() + i * bandWidth, inner.top(), bandWidth + 0.5,
                          inner.height());
        QLinearGradient shade(band.topLeft(), band.bottomLeft());
        shade.setColorAt(0, Band(bands[i]).lighter(118));
        shade.setColorAt(1, Band(bands[i]).darker(112));
        p.fillRect(band, shade);
    }
    // Clipping ends before the frame is drawn, since the frame's pen is centred on the clip edge
    // and its outer half would be lost.
    p.setClipping(false);

    // A title bar and a text box, as a printed card has, so that a face reads as a face.
    p.setPen(QPen(QColor(0, 0, 0, 90), 2));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(22, 22, Width - 44, 40), 8, 8);
    p.drawRoundedRect(QRectF(22, Height - 140, Width - 44, 118), 8, 8);
    // Without this the frame would also be filled with the translucent white of the boxes and pale
    // the whole face.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd8, 0xc3, 0x8a), 3));
    p.drawRoundedRect(inner, 10, 10);

    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x10, 0x10, 0x14));
    const QString mark = letters.isEmpty() ? QStringLiteral("C") : letters.toUpper();
    p.drawText(QRectF(32, 22, Width - 64, 40), Qt::AlignLeft | Qt::AlignVCenter, mark);
    return image;
}

QImage CardTexturePainter::PaintBack() {
    QImage image(Width, Height, QImage::Format_RGBA8888);
    image.fill(BackColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF inner(10, 10, Width - 20, Height - 20);
    QLinearGradient base(inner.topLeft(), inner.bottomRight());
    base.setColorAt(0, QColor(0x2a, 0x1d, 0x5e));
    base.setColorAt(1, QColor(0x0e, 0x2f, 0x5a));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawRoundedRect(inner, 12, 12);

    const QPointF centre(Width / 2.0, Height / 2.0);
    p.setPen(QPen(QColor(0xe0, 0xb8, 0x4a), 5));
    p.setBrush(QColor(0x8a, 0x1f, 0x2a));
    p.drawEllipse(centre, 86, 120);
    p.setPen(QPen(QColor(0xe0, 0xb8, 0x4a), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 58, 88);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? 20 : 46;
        // Ten points in steps of 36 degrees, starting at 90, alternate between radius 46 and 20 to
        // make a five-pointed star. The sine is negated because y grows downwards in the image, so
        // the first point lies 46 pixels straight above the centre.
        const qreal angle = M_PI / 2 + i * M_PI / 5;
        star << centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
    }
    p.setBrush(QColor(0xe0, 0xb8, 0x4a));
    p.drawPolygon(star);
    p.setPen(QPen(QColor(0xe0, 0xb8, 0x4a), 2));
    // The gold brush must be dropped first, or this last rectangle would cover the ovals and the
    // star.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner.adjusted(8, 8, -8, -8), 8, 8);
    return image;
}
