#include "platform/button.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>

namespace {

// A red blocking panel with a caption and a button: both kinds of item are handed on to
// the next element of their kind once their element is gone.
const char* const screenJson = R"({
  "background": "#000000",
  "nodes": [
    {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "camera": {"fieldOfView": 50, "near": 0.1, "far": 100}}
  ],
  "ui": [
    {"name": "Old", "anchor": [0.5, 0.5], "size": [200, 60],
     "image": {"color": "#ff0000", "blocksTouches": true}, "text": {"text": "old"}},
    {"name": "OldButton", "anchor": [0.5, 0.2], "size": [200, 60], "button": {},
     "text": {"text": "old"}}
  ]
})";

class SpareItemsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        OpenScreen(screenJson, QSize(1280, 720));
        Frames(2);
    }

    // Destroys the element, lets the mirror let go of its item, then builds the new one.
    QQuickItem* Replace(const QString& path, const char* json) {
        platform::UiElement* old = engine_->ui().Find(path);
        QQuickItem* item = shell_->uiMirror().ItemFor(old);
        old->Destroy();
        shell_->RunFrame(1.0f / 60);
        const QJsonObject element = QJsonDocument::fromJson(json).object();
        engine_->ui().Instantiate(element, engine_->ui().canvas());
        shell_->RunFrame(1.0f / 60);
        return item;
    }

    QQuickItem* ItemOf(const QString& path) {
        return shell_->uiMirror().ItemFor(engine_->ui().Find(path));
    }
};

TEST_F(SpareItemsTest, ReusedPanelShowsNothingOfItsLastElement) {
    QQuickItem* old = Replace("Old", R"({"name": "New", "anchor": [0.5, 0.5], "size": [100, 40]})");
    QQuickItem* item = ItemOf("New");
    ASSERT_EQ(item, old);
    EXPECT_EQ(item->property("text").toString(), QString());
    EXPECT_EQ(item->property("fill").value<QColor>().alpha(), 0);
    EXPECT_FALSE(item->property("blocks").toBool());
    EXPECT_EQ(item->property("source").toString(), QString());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->objectName(), engine_->ui().Find("New")->path());
}

TEST_F(SpareItemsTest, ReusedButtonReportsToItsNewElement) {
    QQuickItem* old = Replace("OldButton", R"({"name": "NewButton", "anchor": [0.5, 0.2],
        "size": [200, 60], "button": {}, "text": {"text": "new"}})");
    int newClicks = 0;
    platform::UiElement* element = engine_->ui().Find("NewButton");
    element->button()->onClick.AddListener([&] { ++newClicks; });
    ASSERT_EQ(ItemOf("NewButton"), old);
    EXPECT_EQ(old->property("text").toString(), QStringLiteral("new"));

    ShellDriver driver(*shell_, *services_);
    driver.Tap(element->ScreenRect().center());
    Frames(2);
    EXPECT_EQ(newClicks, 1);
}

// A row made in the frame its predecessor is destroyed in (a card list opened again) takes
// the destroyed row's item, before any spare made ahead: the spares are only made up to
// what a screen takes next, and the old rows give theirs back first.
TEST_F(SpareItemsTest, ElementMadeAsAnotherGoesTakesItsItem) {
    for (int i = 0; i < 100; ++i)
        shell_->uiMirror().Prefill(1000);
    platform::UiElement* old = engine_->ui().Find(QStringLiteral("Old"));
    QQuickItem* item = shell_->uiMirror().ItemFor(old);
    ASSERT_NE(item, nullptr);
    old->Destroy();
    engine_->ui().Instantiate(
        QJsonDocument::fromJson(R"({"name": "New", "anchor": [0.5, 0.5], "size": [100, 40]})")
            .object(),
        engine_->ui().canvas());
    shell_->RunFrame(1.0f / 60);
    EXPECT_EQ(ItemOf("New"), item);
}

// The items of a screen left are hidden in the new screen's first frame, which takes none of
// them, and are out of the window at the frame after it.
TEST_F(SpareItemsTest, ItemsOfAScreenLeftAreHiddenAtOnceAndLeaveTheWindowAfter) {
    const QPointer<QQuickItem> panel = ItemOf("Old");
    const QPointer<QQuickItem> button = ItemOf("OldButton");
    ASSERT_TRUE(panel && button && panel->isVisible() && button->isVisible());
    engine_->RequestScreen(0);
    shell_->RunFrame(1.0f / 60);
    shell_->RunFrame(1.0f / 60);
    ASSERT_EQ(engine_->screenFrames(), 1);
    for (const QPointer<QQuickItem>& old : {panel, button}) {
        ASSERT_TRUE(old);
        EXPECT_FALSE(old->isVisible());
        EXPECT_NE(old->window(), nullptr);
    }
    EXPECT_NE(ItemOf("Old"), panel.data());
    EXPECT_NE(ItemOf("OldButton"), button.data());
    EXPECT_TRUE(ItemOf("OldButton")->isVisible());

    shell_->RunFrame(1.0f / 60);
    for (const QPointer<QQuickItem>& old : {panel, button})
        EXPECT_TRUE(!old || !old->window());
}

} // namespace
