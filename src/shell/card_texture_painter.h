#pragma once

#include <QImage>
#include <QString>

// Draws the card images at run time: a framed face with one band per colour of the
// texture path ("Texture/wu": white then blue; "Texture/colorless": grey) and a card back.
class CardTexturePainter {
public:
    static constexpr int Width = 256;
    static constexpr int Height = 366;

    // A null image for a path that is no card texture.
    static QImage Paint(const QString& texturePath);
    // The back's main colour. A face-down card's back box has no texture coordinates and
    // shows the image's corner texel all over, so the corners carry this colour.
    static QColor BackColour() { return QColor(0x34, 0x4c, 0x9c); }

private:
    static QImage PaintFace(const QString& letters);
    static QImage PaintBack();
};
