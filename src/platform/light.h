#pragma once

#include "component.h"

#include <QColor>

namespace platform {

// A directional light shining along its node's local +z.
class Light : public Component {
public:
    explicit Light(QColor color = Qt::white, float brightness = 1.0f)
        : Component(Role::Light), color_(color), brightness_(brightness) {}

    const QColor& color() const { return color_; }
    float brightness() const { return brightness_; }

private:
    QColor color_;
    float brightness_;
};

} // namespace platform
