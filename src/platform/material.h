#pragma once

#include "texture.h"

#include <QColor>
#include <QString>
#include <memory>

namespace platform {

class Material {
public:
    explicit Material(QString shader) : shader_(std::move(shader)) {}

    const QString& shader() const { return shader_; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        mainTexture_ = std::move(texture);
        ++changes_;
    }
    const QColor& color() const { return color_; }
    void SetColor(const QColor& color) {
        color_ = color;
        ++changes_;
    }
    // Counts the changes of every material: a material is shared and changed in place,
    // unseen by the nodes that draw it, so a mirror looks at all of them again when it moved.
    static quint64 changes() { return changes_; }
    // "Unlit" materials ignore the lights, which suits the selection frame.
    bool unlit() const { return shader_ == QLatin1String("Unlit"); }

private:
    QString shader_;
    std::shared_ptr<Texture> mainTexture_;
    QColor color_ = Qt::white;
    static inline quint64 changes_ = 0;
};

} // namespace platform
