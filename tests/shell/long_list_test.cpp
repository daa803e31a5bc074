#include "deckfile/exec_parameters.h"
#include "platform/input_field.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/state_dump.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSet>

namespace {

// A deck of the most cards a deck holds, one per line, in the editor of the real window:
// only the rows near the view have items, handed on as the list scrolls, while the model
// keeps every row for the paths and the dump.
class LongListTest : public WindowFixture {
protected:
    static constexpr int kRows = 10000;

    void SetUp() override {
        WindowFixture::SetUp();
        ExecParameters::deckFile.clear();
        ExecParameters::deckFolder.clear();
        ASSERT_TRUE(QDir().mkpath(dataDir_.path() + "/Deck"));
        QFile file(dataDir_.path() + "/Deck/long.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "False\nFalse\n";
        for (int i = 0; i < kRows; ++i)
            bytes += "Card " + QByteArray::number(i) + ",8,1\n";
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void Run(ShellDriver& driver, const QString& script) {
        script::ScriptRunner runner(driver);
        runner.SetStandardOutput([](const QByteArray&) {});
        runner.Run(script::ScriptParser::Parse(script));
    }

    platform::UiElement* content_ = nullptr;

    // Found once: a search by path walks the whole tree of ten thousand rows.
    platform::UiElement* Row(int index, const char* part) {
        if (!content_)
            content_ = engine_->ui().Find(QStringLiteral("DeckList/Viewport/Content"));
        return content_->child(index)->Find(QLatin1String(part));
    }
    QQuickItem* ItemOf(int index, const char* part) {
        return shell_->uiMirror().ItemFor(Row(index, part));
    }
    int RowsWithItems() {
        int rows = 0;
        for (int i = 0; i < kRows; ++i)
            rows += ItemOf(i, "Name") ? 1 : 0;
        return rows;
    }
};

TEST_F(LongListTest, OnlyRowsNearTheViewHaveItemsAndEveryRowIsReached) {
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    ShellDriver driver(*shell_, *services_);
    Run(driver, QStringLiteral("click Edit\nframe 2\n"));
    ASSERT_EQ(engine_->screenIndex(), 1);
    const QJsonObject dump = script::StateDump::Build(*engine_);
    EXPECT_EQ(dump["editor"].toObject()["rows"].toArray().size(), kRows);

    ASSERT_TRUE(ItemOf(0, "Name"));
    EXPECT_EQ(ItemOf(0, "Name")->property("text").toString(), QStringLiteral("Card 0"));
    EXPECT_FALSE(ItemOf(kRows - 1, "Name"));
    const int shown = RowsWithItems();
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 60);
    QSet<QQuickItem*> firstItems;
    for (int i = 0; i < kRows; ++i)
        for (const char* part : {"Name", "Num"})
            if (QQuickItem* item = ItemOf(i, part))
                firstItems.insert(item);
    KeepScreenshot(Grab(), QStringLiteral("long-list-top"));

    // The last row, reached by its path through real input: the list scrolls to it and the
    // rows at the top give their items to the rows now shown.
    Run(driver, QStringLiteral("type DeckList/Viewport/Content/#%1/Num 7\n").arg(kRows - 1));
    EXPECT_EQ(Row(kRows - 1, "Num")->inputField()->text(), QStringLiteral("7"));
    QQuickItem* last = ItemOf(kRows - 1, "Num");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->property("text").toString(), QStringLiteral("7"));
    EXPECT_FALSE(ItemOf(0, "Name"));
    EXPECT_LT(RowsWithItems(), 60);
    int handedOn = 0;
    for (int i = kRows - 60; i < kRows; ++i)
        for (const char* part : {"Name", "Num"})
            handedOn += firstItems.contains(ItemOf(i, part)) ? 1 : 0;
    EXPECT_GT(handedOn, 0);
    EXPECT_EQ(engine_->ui().Find(QStringLiteral("DeckNum/Deck/Count"))->text()->text(),
              QStringLiteral("メイン : 10006枚　超次元 : 0枚"));
    KeepScreenshot(Grab(), QStringLiteral("long-list-bottom"));

    // Back at the top, each row shows its own texts again.
    Run(driver, QStringLiteral("type DeckList/Viewport/Content/#1/Name Renamed\n"));
    ASSERT_TRUE(ItemOf(1, "Name"));
    EXPECT_EQ(ItemOf(1, "Name")->property("text").toString(), QStringLiteral("Renamed"));
    ASSERT_TRUE(ItemOf(2, "Name"));
    EXPECT_EQ(ItemOf(2, "Name")->property("text").toString(), QStringLiteral("Card 2"));
    EXPECT_EQ(ItemOf(1, "Num")->property("text").toString(), QStringLiteral("1"));
}

// The scroll command moves the list's view as a drag would: the rows that come into view
// get items, those that leave give them up, and the view stops at both ends.
TEST_F(LongListTest, ScrollMovesTheViewWithinItsEnds) {
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    ShellDriver driver(*shell_, *services_);
    Run(driver, QStringLiteral("click Edit\nframe 2\n"));
    ASSERT_EQ(engine_->screenIndex(), 1);
    QQuickItem* view =
        shell_->uiMirror().ItemFor(engine_->ui().Find(QStringLiteral("DeckList/Viewport")));
    ASSERT_TRUE(view);
    const qreal most = view->property("contentHeight").toReal() - view->height();
    ASSERT_GT(most, 100000);

    Run(driver, QStringLiteral("scroll DeckList 3000\nscroll DeckList 1000\n"));
    EXPECT_EQ(view->property("contentY").toReal(), 4000);
    EXPECT_FALSE(ItemOf(0, "Name"));
    const int shown = RowsWithItems();
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 60);

    Run(driver, QStringLiteral("scroll DeckList 1000000\nscroll DeckList 1000000\n"));
    EXPECT_EQ(view->property("contentY").toReal(), most);
    ASSERT_TRUE(ItemOf(kRows - 1, "Name"));
    EXPECT_EQ(ItemOf(kRows - 1, "Name")->property("text").toString(),
              QStringLiteral("Card %1").arg(kRows - 1));

    Run(driver, QStringLiteral("scroll DeckList -1000000\nscroll DeckList -1000000\n"));
    EXPECT_EQ(view->property("contentY").toReal(), 0);
    ASSERT_TRUE(ItemOf(0, "Name"));
    EXPECT_EQ(ItemOf(0, "Name")->property("text").toString(), QStringLiteral("Card 0"));
    EXPECT_FALSE(ItemOf(kRows - 1, "Name"));
}

} // namespace
