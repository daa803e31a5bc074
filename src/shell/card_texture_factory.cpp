#include "shell/card_texture_factory.h"

#include <QQuickWindow>

QSGTexture* CardTextureFactory::createTexture(QQuickWindow* window) const {
    // A texture of its own, not a place in the shared atlas: the 3D materials use the very
    // texture a face's image item has, and would take a copy out of an atlas. Opaque, as
    // every face is painted on a filled ground: a texture with alpha would put the cards
    // among the 3D view's transparent objects, drawn without depth writes.
    // The upload converts the rows where the renderer needs another format, and lets go of
    // that copy once it is done.
    return window->createTextureFromImage(image_, QQuickWindow::TextureIsOpaque);
}
