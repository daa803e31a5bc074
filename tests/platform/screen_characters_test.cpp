#include "platform/screen_characters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace platform {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString Without(QString text, const QString& ascii) {
    for (const QChar c : ascii)
        text.remove(c);
    return text;
}

// Blanks included: a blank is a glyph of its own.
QString PrintableAscii() {
    QString ascii;
    for (char c = ' '; c < 0x7f; ++c)
        ascii += QLatin1Char(c);
    return ascii;
}

// Only the texts: element names, colours and other strings have no glyph on the screen.
TEST(ScreenCharacters, TheTextsOfScreensAndTemplatesEachOnceAfterAsciiAndTheEllipsis) {
    QTemporaryDir assets;
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("screens")));
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("templates")));
    Write(assets.filePath(QStringLiteral("screens/screen0.json")), R"({
      "ui": [{"name": "名前", "text": {"text": "山札 山札"},
              "children": [{"name": "B", "image": {"color": "#赤"}, "text": {"text": "手札"}}]}]
    })");
    Write(assets.filePath(QStringLiteral("templates/Row.json")),
          R"({"name": "Row", "text": {"text": "墓地😀\t"}})");
    // Broken or unreadable files add nothing and stop nothing.
    Write(assets.filePath(QStringLiteral("screens/screen1.json")), "{\"ui\": [");
    Write(assets.filePath(QStringLiteral("templates/Notes.txt")), R"({"text": "無視"})");

    const QString characters = ScreenCharacters::Of(assets.path());
    EXPECT_TRUE(characters.startsWith(PrintableAscii()));
    EXPECT_EQ(Without(characters, PrintableAscii()), QStringLiteral("…地墓山手札😀"));
}

TEST(ScreenCharacters, AMissingFolderGivesTheAsciiAndTheEllipsisOnly) {
    EXPECT_EQ(ScreenCharacters::Of(QStringLiteral("/nonexistent/assets")),
              PrintableAscii() + QStringLiteral("…"));
}

// The shipped screens: every caption of the table is among them.
TEST(ScreenCharacters, TheShippedAssetsHoldTheTablesCaptions) {
    const QString characters = ScreenCharacters::Of(QStringLiteral(SOLOTABLE_TEST_ASSETS));
    for (const QChar c : QStringLiteral("山札墓地手シールドマナ"))
        EXPECT_TRUE(characters.contains(c)) << QString(c).toStdString();
}

} // namespace
} // namespace platform
