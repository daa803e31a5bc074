#pragma once

#include "material.h"
#include "texture.h"
#include "ui_template.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace platform {

// Packaged resources by path: the card textures, the material "Material/selection" and
// the UI templates "Prefab/NAME" (assets/templates/NAME.json). A path that names no
// resource loads as none.
class Resources {
public:
    explicit Resources(QString assetsDir);

    const QString& assetsDir() const { return assetsDir_; }
    std::shared_ptr<Texture> LoadTexture(const QString& path);
    std::shared_ptr<Material> LoadMaterial(const QString& path);
    // The template's element object, or an empty object when there is none.
    QJsonObject LoadTemplate(const QString& path);
    // The same template read into an element tree to build, made once; nullptr when the
    // template is missing or empty.
    const UiTemplate* LoadUiTemplate(const QString& path);
    // assets/screens/screenN.json, read once: a screen is built again at every switch to
    // it. An empty object and the reason in error when it cannot be read or is no object.
    QJsonObject LoadScreen(int index, QString& error);
    // Every screen file and UI template of the assets folder read ahead, while the program
    // idles, so that no switch to a screen reads its files. What fails to read fails again
    // when it is loaded, as if it had not been tried.
    void Preload();

    static bool IsTexturePath(const QString& path);
    // "Texture/colorless", "Texture/cardBack" and the 31 colour-letter paths.
    static QStringList TexturePaths();

private:
    QString assetsDir_;
    QHash<QString, std::shared_ptr<Texture>> textures_;
    std::shared_ptr<Material> selection_;
    QHash<QString, QJsonObject> templates_;
    QHash<QString, std::shared_ptr<const UiTemplate>> uiTemplates_;
    QHash<int, QJsonObject> screens_;
};

} // namespace platform
