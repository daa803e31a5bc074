#include "cards/resource_manager.h"

#include "platform/engine.h"

QString ResourceManager::TexturePath(qint32 color) {
    if (color == 0)
        return QStringLiteral("Texture/colorless");
    QString path = QStringLiteral("Texture/");
    const char letters[] = "wubrg";
    for (int bit = 0; bit < 5; ++bit)
        if ((color >> bit) % 2 == 1)
            path += QLatin1Char(letters[bit]);
    return path;
}

std::shared_ptr<platform::Material> ResourceManager::GetMaterialFromColor(qint32 color) {
    auto& material = dicMaterial[color];
    if (!material) {
        material = std::make_shared<platform::Material>(QStringLiteral("Standard"));
        material->SetMainTexture(GetTextureFromColor(color));
    }
    return material;
}

std::shared_ptr<platform::Texture> ResourceManager::GetTextureFromColor(qint32 color) const {
    return platform::Engine::Get().resources().LoadTexture(TexturePath(color));
}
