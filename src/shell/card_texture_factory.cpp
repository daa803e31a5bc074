#include "shell/card_texture_factory.h"

#include <QQuickWindow>

QSGTexture* CardTextureFactory::createTexture(QQuickWindow* window) const {
    // The upload converts the rows where the renderer needs another format, and lets go of
    // that copy once it is done.
    return window->createTextureFromImage(image_, QQuickWindow::TextureCanUseAtlas);
}
