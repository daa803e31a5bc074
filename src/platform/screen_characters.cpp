/*
 * Gathers the distinct characters of an assets folder's texts. Each JSON file is walked
 * recursively into one shared sorted set, seeded with fixed characters, and the set is then
 * written out as a string without what cannot be printed.
 */
#include "platform/screen_characters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace platform {

namespace {

// isText passes down through arrays, but an object decides it anew by key: {"text": ["a", {"name":
// "b"}]} gives a and not b.
void Collect(const QJsonValue& value, bool isText, std::set<char32_t>& characters) {
    if (value.isString() && isText) {
        // UCS-4 keeps a character beyond 16 bits whole instead of as two surrogates.
        for (const char32_t c : value.toString().toUcs4())
            characters.insert(c);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            Collect(item, isText, characters);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            Collect(it.value(), it.key() == QLatin1String("text"), characters);
    }
}

void CollectFolder(const QString& folder, std::set<char32_t>& characters) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
        Collect(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()), false,
                characters);
    }
}

} // namespace

QString ScreenCharacters::Of(const QString& assetsDir) {
    std::set<char32_t> characters;
    for (char32_t c = U' '; c < 0x7f; ++c)
        characters.insert(c);
    // What a label too narrow for its text ends with.
    characters.insert(U'\u2026');
    CollectFolder(assetsDir + QStringLiteral("/screens"), characters);
    CollectFolder(assetsDir + QStringLiteral("/templates"), characters);
    // Control characters are not drawn; a blank is a glyph of its own.
    QString text;
    // The set is sorted, so the order of reading files does not matter; line breaks in a text drop
    // out here.
    for (const char32_t c : characters)
        if (QChar::isPrint(c))
            text += QString::fromUcs4(&c, 1);
    return text;
}

} // namespace platform
