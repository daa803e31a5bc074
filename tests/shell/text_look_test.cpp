#include "platform/text.h"
#include "platform/ui_element.h"
#include "window_fixture.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <functional>
#include <vector>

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

struct Step {
    const char* what;
    std::function<void(platform::UiElement&)> apply;
};

void Text(platform::UiElement& e, const char* text) {
    e.text()->SetText(QString::fromUtf8(text));
}

// Counts that go back and forth, beyond what is kept, with every other part of the look
// and the place changed while a text is kept hidden, and hidden and shown again.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"5", [](auto& e) { Text(e, "手札 5"); }},
        {"4 again", [](auto& e) { Text(e, "手札 4"); }},
        {"5 again", [](auto& e) { Text(e, "手札 5"); }},
        {"6", [](auto& e) { Text(e, "手札 6"); }},
        {"7", [](auto& e) { Text(e, "手札 7"); }},
        {"4, no longer kept", [](auto& e) { Text(e, "手札 4"); }},
        {"colour", [](auto& e) { e.text()->SetColor(QColor("#ffd040")); }},
        {"7 kept in the old colour", [](auto& e) { Text(e, "手札 7"); }},
        {"size", [](auto& e) { e.text()->SetSize(20); }},
        {"4 kept in the old size", [](auto& e) { Text(e, "手札 4"); }},
        {"taller", [](auto& e) { e.SetSizeDelta(QSizeF(120, 60)); }},
        {"7 kept at the old size", [](auto& e) { Text(e, "手札 7"); }},
        {"no backdrop and 4",
         [](auto& e) {
             e.text()->SetBackdrop(Qt::transparent);
             Text(e, "手札 4");
         }},
        {"backdrop and 7",
         [](auto& e) {
             e.text()->SetBackdrop(QColor("#c0301020"));
             Text(e, "手札 7");
         }},
        {"hidden", [](auto& e) { e.SetActive(false); }},
        {"4 while hidden", [](auto& e) { Text(e, "手札 4"); }},
        {"shown", [](auto& e) { e.SetActive(true); }},
        {"no text", [](auto& e) { Text(e, ""); }},
        {"7 after no text", [](auto& e) { Text(e, "手札 7"); }},
        {"disabled and 4",
         [](auto& e) {
             e.text()->SetEnabled(false);
             Text(e, "手札 4");
         }},
        {"enabled and 7",
         [](auto& e) {
             e.text()->SetEnabled(true);
             Text(e, "手札 7");
         }},
    };
    return steps;
}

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

    void Apply(const Step& step) {
        for (const char* path : {"Caption", "Plain"})
            step.apply(*Element(path));
        Frames(2);
    }
};

TEST_F(TextLookTest, EachChangeOfALookShowsAsTheLookMadeAfresh) {
    const Step changes[] = {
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
    for (const Step& change : changes) {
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

// A text keeps the items that showed its last texts, hidden, and shows one of them again
// when its text comes back: after every step the window must show what items made afresh
// for the same model show.
TEST_F(TextLookTest, ATextShownAgainOnAKeptItemShowsAsMadeAfresh) {
    std::vector<QImage> kept;
    const QQuickItem* firstFour = shell_->uiMirror().ItemFor(Element("Caption"));
    bool fourShownAgain = false;
    for (const Step& step : Steps()) {
        Apply(step);
        kept.push_back(Grab());
        const QQuickItem* caption = shell_->uiMirror().ItemFor(Element("Caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->property("text").toString(), Element("Caption")->text()->text())
            << step.what;
        if (QStringLiteral("4 again") == QLatin1String(step.what))
            fourShownAgain = shell_->uiMirror().ItemFor(Element("Caption")) == firstFour;
    }
    // Else the steps above would not show a kept item at all.
    EXPECT_TRUE(fourShownAgain);

    // The same steps on a window of its own, its items made afresh after each.
    TearDown();
    SetUp();
    for (size_t i = 0; i < Steps().size(); ++i) {
        Apply(Steps()[i]);
        shell_->uiMirror().Clear();
        Frames(2);
        const QImage afresh = Grab();
        ASSERT_EQ(kept[i].size(), afresh.size());
        EXPECT_TRUE(kept[i] == afresh) << Steps()[i].what;
        if (kept[i] != afresh) {
            KeepScreenshot(kept[i], QStringLiteral("kept-text-kept-%1").arg(i));
            KeepScreenshot(afresh, QStringLiteral("kept-text-afresh-%1").arg(i));
        }
    }
}

} // namespace
