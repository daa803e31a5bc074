/*
 * Changes a picture's look and its blocking of touches, calling Changed() only when a value
 * differs.
 */
#include "image.h"

namespace platform {

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    // Compares pointers, so another Texture object with the same pixels counts as a change.
    if (texture == texture_)
        return;
    texture_ = std::move(texture);
    Changed();
}

void Image::SetColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void Image::SetBlocksTouches(bool blocks) {
    if (blocks == blocksTouches_)
        return;
    blocksTouches_ = blocks;
    Changed();
}

void Image::SetCornerRadius(float radius) {
    if (radius == cornerRadius_)
        return;
    cornerRadius_ = radius;
    Changed();
}

} // namespace platform
