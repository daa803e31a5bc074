#include "deckfile/exec_parameters.h"
#include "menu_fixture.h"

#include <QDir>

namespace {

// The editor's card rows show their odds, worked out by hand for the deck on screen, and
// follow every change of a count, a flag or the deck.
class MenuEditorOdds : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ExecParameters::deckFolder = DeckFolder();
        ExecParameters::handNum = 5;
        ExecParameters::shieldNum = 5;
        ASSERT_TRUE(QDir().mkpath(DeckFolder()));
    }

    static QString Row(int index, const QString& part) {
        return QStringLiteral("DeckList/Viewport/Content/#%1/%2").arg(index).arg(part);
    }
    QString Odds(int row) const { return TextAt(Row(row, QStringLiteral("Odds"))); }
};

// 4 of 40 with a hand of 5: 1 - C(36,5)/C(40,5) = 42.7%; hand and first draw 49.3%, then
// 55.2, 60.7, 65.6, 70.0. 36 of 40 cannot miss 5 places.
TEST_F(MenuEditorOdds, RowsShowTheirOddsAndFollowTheCounts) {
    WriteDeck("odds", "False\nFalse\nCard A,8,4\nCard B,1,36\nFront,8,Back,8,2\n");
    Open(1);
    EXPECT_EQ(Odds(0), QStringLiteral("手札 43%　シールド 43%\nT1-5 49 55 61 66 70%"));
    EXPECT_EQ(Odds(1), QStringLiteral("手札 100%　シールド 100%\nT1-5 100 100 100 100 100%"));
    EXPECT_EQ(Find(Row(2, QStringLiteral("Odds"))), nullptr) << "a multi-face row has none";

    // 1 of 37: 5/37 = 13.5%, then 6/37 ... 10/37.
    ASSERT_TRUE(Type(Row(0, "Num"), "1"));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 14%　シールド 14%\nT1-5 16 19 22 24 27%"));

    // A count that does not read leaves no deck to count, in a multi-face row as well.
    ASSERT_TRUE(Type(Row(2, "Face1/Num"), "two"));
    EXPECT_EQ(Odds(0), QStringLiteral("—"));
    EXPECT_EQ(Odds(1), QStringLiteral("—"));
    ASSERT_TRUE(Type(Row(2, "Face1/Num"), "2"));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 14%　シールド 14%\nT1-5 16 19 22 24 27%"));

    // 0 copies: never.
    ASSERT_TRUE(Type(Row(0, "Num"), "0"));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 0%　シールド 0%\nT1-5 0 0 0 0 0%"));
}

// 1 + 10 cards: 5 shields leave 6, enough for a hand of 5, and 1 card to draw: 5/11 in hand
// and shields, 6/11 by every draw. With the pulse the seals take 6, the 5 left are too few
// for 5 shields or a hand of 5, and the draws take them one by one: 1/11 ... 5/11.
TEST_F(MenuEditorOdds, TheFlagsAndSmallDecksChangeTheDeal) {
    WriteDeck("small", "False\nFalse\nOne,8,1\nRest,1,10\n");
    Open(1);
    EXPECT_EQ(Odds(0), QStringLiteral("手札 45%　シールド 45%\nT1-5 55 55 55 55 55%"));
    ASSERT_TRUE(SetToggle("Pulse", true));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 0%　シールド 0%\nT1-5 9 18 27 36 45%"));
    ASSERT_TRUE(SetToggle("Pulse", false));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 45%　シールド 45%\nT1-5 55 55 55 55 55%"));
    // The menu's numbers count as well: with no shields, the hand of 5 leaves 6 to draw.
    ExecParameters::shieldNum = 0;
    Frames(1);
    EXPECT_EQ(Odds(0), QStringLiteral("手札 45%　シールド 0%\nT1-5 55 64 73 82 91%"));
}

// New rows, removed rows and a pasted list get their odds in the frame they appear.
TEST_F(MenuEditorOdds, NewAndImportedRowsGetOdds) {
    Open(1);
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(Type(Row(0, "Num"), "40"));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 100%　シールド 100%\nT1-5 100 100 100 100 100%"));
    ASSERT_TRUE(Press("AddCard"));
    // 40 + 4 cards; 4 of 44 in a hand of 5: 1 - (39*38*37*36)/(44*43*42*41) = 39.4%.
    ASSERT_TRUE(Type(Row(1, "Num"), "4"));
    EXPECT_EQ(Odds(1).left(7), QStringLiteral("手札 39%　"));
    ASSERT_TRUE(Press(Row(0, "Del")));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 0%　シールド 0%\nT1-5 100 100 100 100 100%"))
        << "4 cards deal no shields and no hand; every draw takes one of them";

    ASSERT_TRUE(Press("OpenTextWindow"));
    ASSERT_TRUE(Type("TextWindow/InputField", "4 x Card A\n36 x Card B\n"));
    ASSERT_TRUE(Press("TextWindow/Load"));
    EXPECT_EQ(Odds(0), QStringLiteral("手札 43%　シールド 43%\nT1-5 49 55 61 66 70%"));
}

} // namespace
