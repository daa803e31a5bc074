/*
 * Turns resource paths and screen numbers into textures, materials, templates and screens, and
 * keeps what it made for later requests. Paths are checked against fixed forms before anything is
 * created or opened. UI templates are built from the JSON templates and kept in a cache of their
 * own. Preload lists the asset folders and goes through the same loaders, so that later requests
 * find the caches filled.
 */
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace platform {

namespace {

const QString texturePrefix = QStringLiteral("Texture/");
const QString templatePrefix = QStringLiteral("Prefab/");
const QString colourLetters = QStringLiteral("wubrg");

// Letters of "wubrg" in that order, each at most once, at least one.
bool IsColourLetters(QStringView letters) {
    if (letters.isEmpty())
        return false;
    qsizetype next = 0;
    for (QChar c : letters) {
        // Searching on from the last match enforces both order and uniqueness: "ub" matches at 1
        // and 2, while "bu" fails because no u follows position 2.
        const qsizetype at = colourLetters.indexOf(c, next);
        if (at < 0)
            return false;
        next = at + 1;
    }
    return true;
}

} // namespace

Resources::Resources(QString assetsDir) : assetsDir_(std::move(assetsDir)) {}

bool Resources::IsTexturePath(const QString& path) {
    if (!path.startsWith(texturePrefix))
        return false;
    const QStringView rest = QStringView(path).mid(texturePrefix.size());
    return rest == u"colorless" || rest == u"cardBack" || IsColourLetters(rest);
}

QStringList Resources::TexturePaths() {
    QStringList paths{texturePrefix + "colorless", texturePrefix + "cardBack"};
    // Masks 1 to 31 give each non-empty set of letters once. Mask 6 has bits 1 and 2 and gives
    // "ub"; taking the low bits first yields the order IsColourLetters demands.
    for (int mask = 1; mask < 32; ++mask) {
        QString letters;
        for (int bit = 0; bit < 5; ++bit)
            if (mask & (1 << bit))
                letters += colourLetters[bit];
        paths << texturePrefix + letters;
    }
    return paths;
}

std::shared_ptr<Texture> Resources::LoadTexture(const QString& path) {
    if (!IsTexturePath(path))
        return nullptr;
    // Adds an empty entry for a new path and fills it just below; the check above keeps refused
    // paths out of the cache.
    auto& texture = textures_[path];
    if (!texture)
        texture = std::make_shared<Texture>(path);
    return texture;
}

std::shared_ptr<Material> Resources::LoadMaterial(const QString& path) {
    if (path != QLatin1String("Material/selection"))
        return nullptr;
    // One material serves all callers, so a change made through one is seen by the others.
    if (!selection_) {
        // Unlit and bright, so the frame reads on every face colour and in shadow.
        selection_ = std::make_shared<Material>(QStringLiteral("Unlit"));
        selection_->SetColor(QColor(0xff, 0xc4, 0x1f));
    }
    return selection_;
}

QJsonObject Resources::LoadTemplate(const QString& path) {
    // Allows no slash or dot, so a name cannot lead out of the templates folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!path.startsWith(templatePrefix))
        return {};
    const QString name = path.mid(templatePrefix.size());
    if (!plainName.match(name).hasMatch())
        return {};
    const auto cached = templates_.constFind(name);
    if (cached != templates_.constEnd())
        return *cached;
    QFile file(assetsDir_ + "/templates/" + name + ".json");
    QJsonObject element;
    if (file.open(QIODevice::ReadOnly))
        element = QJsonDocument::fromJson(file.readAll()).object();
    // An unreadable or malformed file is kept as an empty object, so it is not tried again.
    templates_.insert(name, element);
    return element;
}

const UiTemplate* Resources::LoadUiTemplate(const QString& path) {
    const auto known = uiTemplates_.constFind(path);
    if (known != uiTemplates_.constEnd())
        return known->get();
    const QJsonObject element = LoadTemplate(path);
    std::shared_ptr<const UiTemplate> made;
    if (!element.isEmpty())
        made = std::make_shared<const UiTemplate>(element);
    // A null result is kept too. The cache shares ownership, so the raw pointer returned holds as
    // long as its entry does.
    uiTemplates_.insert(path, made);
    return made.get();
}

QJsonObject Resources::LoadScreen(int index, QString& error) {
    const auto cached = screens_.constFind(index);
    if (cached != screens_.constEnd())
        return *cached;
    QFile file(assetsDir_ + QStringLiteral("/screens/screen%1.json").arg(index));
    // Failures are not cached, unlike those of templates: the next call tries the file again and
    // reports afresh.
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + file.fileName() + ": " + file.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!document.isObject()) {
        error = "not a JSON object: " + parse.errorString();
        return {};
    }
    screens_.insert(index, document.object());
    return document.object();
}

void Resources::Preload() {
    const QDir screens(assetsDir_ + QStringLiteral("/screens"));
    // Accepts just the names LoadScreen would build, for 0 to 999: "screen07.json" is passed over,
    // as its number 7 would open "screen7.json".
    static const QRegularExpression screenFile(
        QStringLiteral("^screen(0|[1-9][0-9]{0,2})\\.json$"));
    for (const QString& name : screens.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QRegularExpressionMatch match = screenFile.match(name);
        // Dropped here; a screen that fails reports its error when it is next asked for.
        QString error;
        if (match.hasMatch())
            LoadScreen(match.captured(1).toInt(), error);
    }
    const QDir templates(assetsDir_ + QStringLiteral("/templates"));
    for (const QString& name : templates.entryList({QStringLiteral("*.json")}, QDir::Files))
        LoadUiTemplate(templatePrefix + QFileInfo(name).completeBaseName());
}

} // namespace platform
