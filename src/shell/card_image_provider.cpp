#include "shell/card_image_provider.h"

#include "shell/card_texture_factory.h"

QQuickTextureFactory* CardImageProvider::requestTexture(const QString& id, QSize* size,
                                                        const QSize& requestedSize) {
    QImage image = cache_.Image(id);
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    // A null image: the item shows nothing, as for any image that cannot be read.
    return image.isNull() ? nullptr : new CardTextureFactory(image);
}
