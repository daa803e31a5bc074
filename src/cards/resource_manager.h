#pragma once

#include "platform/material.h"
#include "platform/texture.h"

#include <QHash>
#include <QString>
#include <memory>

// The face materials, one shared material per colour mask, and the texture path rule.
class ResourceManager {
public:
    ResourceManager() = default;

    std::shared_ptr<platform::Material> GetMaterialFromColor(qint32 color);
    std::shared_ptr<platform::Texture> GetTextureFromColor(qint32 color) const;

    // "Texture/" and one letter per set bit 0 to 4 in the order w, u, b, r, g; the bits are
    // read as the signed mask's, so a negative mask gives no letters. "Texture/colorless"
    // when there are no letters: 0, 32, a negative mask.
    static QString TexturePath(qint32 color);

private:
    QHash<qint32, std::shared_ptr<platform::Material>> dicMaterial;
};
