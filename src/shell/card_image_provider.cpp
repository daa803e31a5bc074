#include "shell/card_image_provider.h"

QImage CardImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = cache_.Image(id);
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
