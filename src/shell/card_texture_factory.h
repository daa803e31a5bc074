#pragma once

#include <QImage>
#include <QQuickTextureFactory>

// Makes a 2D image's texture from a card face as it is, the texture the 3D materials of
// that face use too. The toolkit's own factory keeps a copy of every image converted to
// its preferred format for as long as the image is shown; the faces are read from the
// shipped archive in place, so this keeps no copy.
class CardTextureFactory : public QQuickTextureFactory {
public:
    explicit CardTextureFactory(QImage image) : image_(std::move(image)) {}

    QSGTexture* createTexture(QQuickWindow* window) const override;
    QSize textureSize() const override { return image_.size(); }
    int textureByteCount() const override { return int(image_.sizeInBytes()); }
    QImage image() const override { return image_; }

private:
    QImage image_;
};
