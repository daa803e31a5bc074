#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Every card image, painted once at start-up and read-only afterwards, so the image
// provider may read it from Qt Quick's loader threads.
class TextureCache {
public:
    TextureCache();

    QImage Image(const QString& texturePath) const { return images_.value(texturePath); }

private:
    QHash<QString, QImage> images_;
};
