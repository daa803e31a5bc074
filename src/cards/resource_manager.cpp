#include "cards/resource_manager.h"

#include "platform/engine.h"

// A mask with none of the five bits set the way the letters read them (32, or a negative
// one) has no letters either: it draws as colourless, not as a missing texture.
QString ResourceManager::TexturePath(qint32 color) {
    QString letters;
    const char colourLetters[] = "wubrg";
    for (int bit = 0; bit < 5; ++bit)
        if ((color >> bit) % 2 == 1)
            letters += QLatin1Char(colourLetters[bit]);
    return QStringLiteral("Texture/") + (letters.isEmpty() ? QStringLiteral("colorless") : letters);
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
