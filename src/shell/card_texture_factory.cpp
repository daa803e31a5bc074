#include "shell/card_texture_factory.h"

#include <QQuickWindow>

QSGTexture* CardTextureFactory::createTexture(QQuickWindow* window) const {
    // A texture of its own, not a place in the shared atlas: the 3D materials use the very
    // texture a face's image item has, and would take a copy out of an atlas. Opaque, as
    // every face is painted on a filled ground: a texture with alpha would put the cards
    // among the 3D view's transparent objects, drawn without depth writes.
    // The same bytes read as opaque RGBX rows are what the upload takes as they are; as
    // RGBA rows with alpha, it would convert a copy of each face first. The bytes are the
    // factory's image's, which the texture cache keeps for as long as the program runs.
    if (image_.format() != QImage::Format_RGBA8888)
        return window->createTextureFromImage(image_, QQuickWindow::TextureIsOpaque);
    const QImage opaque(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(),
                        QImage::Format_RGBX8888);
    return window->createTextureFromImage(opaque, QQuickWindow::TextureIsOpaque);
}
