#pragma once

#include "texture.h"
#include "ui_widget.h"

#include <QColor>
#include <memory>

namespace platform {

// A picture: a texture tinted by a colour, or a plain colour when there is no texture.
class Image : public UiWidget {
public:
    using UiWidget::UiWidget;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const QColor& color() const { return color_; }
    void SetColor(const QColor& color);
    // A blocking image stops touches to what lies under it (covers, dialog panels).
    bool blocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool blocks);
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);

private:
    std::shared_ptr<Texture> texture_;
    QColor color_ = Qt::white;
    bool blocksTouches_ = false;
    float cornerRadius_ = 0;
};

} // namespace platform
