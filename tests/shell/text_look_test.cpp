#include "platform/text.h"
#include "platform/ui_element.h"
#include "window_fixture.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <functional>

namespace {

// A caption on a plate, as the table's zone counts are, beside a plain text without one.
const char* const screenJson = R"({
  "background": "#204030",
  "nodes": [
    {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "camera": {"fieldOfView": 50, "near": 0.1, "far": 100}}
  ],
  "ui": [
    {"name": "Caption", "anchor": [0.3, 0.5], "pivot": [0.5, 0.5], "size": [120, 24],
     "text": {"text": "手札 4", "size": 14, "color": "#e8f0e8", "align": "center",
              "bold": true, "backdrop": "#a0101014"}},
    {"name": "Plain", "anchor": [0.7, 0.5], "pivot": [0.5, 0.5], "size": [160, 48],
     "text": {"text": "Plain AVATAR", "size": 18}}
  ]
})";

// An item keeps what its last look set and takes only what changed: whatever the model
// changes, one look after another, the window must show what items made afresh show.
class TextLookTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        OpenScreen(screenJson, QSize(1280, 720));
        Frames(2);
    }

    platform::UiElement* Element(const char* path) { return engine_->ui().Find(path); }
};

TEST_F(TextLookTest, EachChangeOfALookShowsAsTheLookMadeAfresh) {
    struct Change {
        const char* what;
        std::function<void(platform::UiElement&)> apply;
    };
    const Change changes[] = {
        {"count", [](auto& e) { e.text()->SetText(QStringLiteral("手札 5")); }},
        {"longer count", [](auto& e) { e.text()->SetText(QStringLiteral("手札 40")); }},
        {"colour", [](auto& e) { e.text()->SetColor(QColor("#ffd040")); }},
        {"size", [](auto& e) { e.text()->SetSize(20); }},
        {"weight", [](auto& e) { e.text()->SetBold(false); }},
        {"alignment", [](auto& e) { e.text()->SetAlign(platform::Text::Align::Left); }},
        {"no backdrop", [](auto& e) { e.text()->SetBackdrop(Qt::transparent); }},
        {"backdrop", [](auto& e) { e.text()->SetBackdrop(QColor("#c0301020")); }},
        {"no text", [](auto& e) { e.text()->SetText(QString()); }},
        {"wrapped text",
         [](auto& e) {
             e.text()->SetText(QStringLiteral("A name long enough to wrap and be cut off"));
         }},
        {"taller", [](auto& e) { e.SetSizeDelta(QSizeF(120, 60)); }},
        {"disabled", [](auto& e) { e.text()->SetEnabled(false); }},
        {"enabled again",
         [](auto& e) {
             e.text()->SetEnabled(true);
             e.text()->SetText(QStringLiteral("マナ 0/1"));
         }},
    };
    for (const Change& change : changes) {
        for (const char* path : {"Caption", "Plain"})
            change.apply(*Element(path));
        Frames(2);
        const QImage kept = Grab();
        // The same look on items made for it (spares of either element's last look, or new).
        shell_->uiMirror().Clear();
        Frames(2);
        const QImage afresh = Grab();
        ASSERT_EQ(kept.size(), afresh.size());
        EXPECT_TRUE(kept == afresh) << change.what;
        const QQuickItem* caption = shell_->uiMirror().ItemFor(Element("Caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->property("text").toString(), Element("Caption")->text()->text())
            << change.what;
        // No text, no plate: the caption's place shows the background alone.
        if (Element("Caption")->text()->text().isEmpty()) {
            const QRect place = caption->mapRectToScene(caption->boundingRect()).toRect();
            const QImage shown = kept.copy(place).convertToFormat(QImage::Format_RGB32);
            QImage background(shown.size(), QImage::Format_RGB32);
            background.fill(QColor("#204030"));
            EXPECT_TRUE(shown == background) << change.what;
        }
    }
}

} // namespace
