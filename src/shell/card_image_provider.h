/*
 * Lets Qt Quick request card images as textures, taken from a texture cache and scaled on request.
 */
#pragma once

#include "shell/texture_cache.h"

#include <QQuickImageProvider>

// Serves the cache to 2D images as "image://cards/Texture/...".
class CardImageProvider : public QQuickImageProvider {
public:
    explicit CardImageProvider(const TextureCache& cache)
        : QQuickImageProvider(QQuickImageProvider::Texture), cache_(cache) {}

    QQuickTextureFactory* requestTexture(const QString& id, QSize* size,
                                         const QSize& requestedSize) override;

private:
    // Held by reference, so the cache must outlive this provider.
    const TextureCache& cache_;
};
