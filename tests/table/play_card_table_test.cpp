/*
 * Checks the card list window: which rows it shows for a zone, how face-down cards appear, what
 * picking, ticking, sorting and closing do, and how rows are reused between displays. A display
 * call fills the static CardTable::contents, whose entries tie a card to its label, picture and
 * row element, and the tests compare that list with the element tree under the scroll view. Picks
 * come out through FunctionInstance::ui, as targetCard for a single pick or as targetCardList
 * during a selection callback. A row press is posted to the engine and takes effect when a frame
 * runs.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "play_fixture.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <QCollator>
#include <QLocale>

namespace play {
namespace {

using spine::NumberedDeck;

CardTable* cardTable() {
    return FunctionInstance::cardTable;
}

QStringList RowTextures() {
    QStringList textures;
    for (const CardTable::Content& row : CardTable::contents)
        textures << (row.texture ? row.texture->path() : QStringLiteral("none"));
    return textures;
}

QList<Card*> RowCards() {
    QList<Card*> cards;
    for (const CardTable::Content& row : CardTable::contents)
        cards << row.card;
    return cards;
}

// The rows as the screen shows them, in the content node's child order.
QStringList ScreenLabels() {
    QStringList labels;
    platform::UiElement* content = Element("CardTable/ScrollView/Viewport/Content");
    for (int i = 0; i < content->childCount(); ++i)
        if (!content->child(i)->destroyPending())
            labels << content->child(i)->Find("Image/Label")->text()->text();
    return labels;
}

// A click on row i's picture, as the player makes it.
void PressRow(PlayTable& table, int i) {
    platform::UiElement* image = CardTable::contents[i].icon.get()->Find("Image");
    // The press runs inside the engine's frame, and the captured reference is checked there
    // because the row may be gone by then. The index must name an existing row that has an icon.
    table.engine().Post([ref = image->ref()] {
        if (platform::UiElement* target = ref.get())
            target->button()->Press();
    });
    table.Frames(1);
}

// A pile or a shield of three cards from the deck's top, the middle one flipped.
QList<Card*> ThreeWithTheMiddleFlipped(Zone* zone) {
    Deck* deck = FunctionInstance::deck;
    // Moving a card onto the battle or shield zone starts a new pile or shield at the end of that
    // zone's list, where last() finds it. A zone other than battle is taken to be the shield zone,
    // and the deck needs at least three cards.
    deck->Move(deck->cards.last(), zone);
    Zone* pile = zone == FunctionInstance::battle
                     ? static_cast<Zone*>(FunctionInstance::battle->creatures.last())
                     : static_cast<Zone*>(FunctionInstance::shieldZone->shields.last());
    for (int i = 0; i < 2; ++i) {
        Card* card = deck->cards.last();
        // OverlayTop is not told where the card comes from, so the card leaves the deck first. The
        // flag goes on at i == 0, the second card of three.
        deck->RemoveCard(card);
        card->isFlipped = i == 0;
        if (auto* creature = dynamic_cast<Creature*>(pile))
            creature->OverlayTop(card);
        else
            static_cast<Shield*>(pile)->OverlayTop(card);
    }
    return pile->cards;
}

// Five cards of five colours.
const QByteArray colouredDeck = "False\nFalse\nW,1,1\nU,2,1\nB,4,1\nR,8,1\nG,16,1\n";

TEST(PlayCardTable, AListShowsFaceDownCardsAsBacksWithoutNames) {
    struct Case {
        const char* name;
        Zone* (*zone)();
        // Which of the three rows show the card back.
        std::vector<bool> back;
    };
    // The flipped flag reads differently by zone: in a creature pile it hides the card, on a
    // shield it reveals it, and in the other four zones the list ignores it. With the middle card
    // flipped, a shield therefore shows back, face, back.
    const Case cases[] = {
        {"creature pile",
         [] { return static_cast<Zone*>(FunctionInstance::battle); },
         {false, true, false}},
        {"shield",
         [] { return static_cast<Zone*>(FunctionInstance::shieldZone); },
         {true, false, true}},
        {"hand", [] { return static_cast<Zone*>(FunctionInstance::hand); }, {false, false, false}},
        {"mana", [] { return static_cast<Zone*>(FunctionInstance::mana); }, {false, false, false}},
        {"graveyard",
         [] { return static_cast<Zone*>(FunctionInstance::graveyard); },
         {false, false, false}},
        {"deck", [] { return static_cast<Zone*>(FunctionInstance::deck); }, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(colouredDeck, 0, 0);
        Deck* deck = FunctionInstance::deck;
        while (deck->cards.size() > 3)
            deck->RemoveCard(deck->cards.first());
        Zone* zone = c.zone();
        QList<Card*> cards;
        if (zone == FunctionInstance::battle || zone == FunctionInstance::shieldZone) {
            cards = ThreeWithTheMiddleFlipped(zone);
        } else {
            if (zone != deck)
                spine::DrawInto(zone, 3);
            cards = zone->cards;
            cards[1]->isFlipped = true;
        }
        // Goes through the card's own zone, which for a creature is the pile holding it and not
        // the battle zone around it.
        cardTable()->DisplayAll(cards[0]->current);
        EXPECT_TRUE(Shown("CardTable"));
        EXPECT_FALSE(cardTable()->selectShown());
        EXPECT_EQ(RowCards(), cards);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const CardTable::Content& row = CardTable::contents[i];
            EXPECT_EQ(row.name, c.back[i] ? QString() : cards[i]->name);
            EXPECT_EQ(RowTextures()[i],
                      c.back[i] ? QStringLiteral("Texture/cardBack")
                                : QStringLiteral("Texture/") + cards[i]->name.toLower());
        }
        EXPECT_EQ(ScreenLabels(), RowLabels());
    }
}

TEST_F(PlayTest, PickingARowMakesItsCardTheTargetWithoutItsFrame) {
    table.Open(NumberedDeck(10), 3, 0);
    table.Touch(FunctionInstance::hand->cards[2]);
    table.Press("OtherButton/DisplayDeck");
    // Opening the list takes the frame off the touched card but leaves it the target until a row
    // is picked.
    EXPECT_FALSE(FunctionInstance::hand->cards[2]->selected()) << "opening kept the frame";
    EXPECT_EQ(FunctionInstance::ui->targetCard, FunctionInstance::hand->cards[2]);

    PressRow(table, 0);
    Card* first = CardTable::contents[0].card;
    EXPECT_EQ(FunctionInstance::ui->targetCard, first);
    EXPECT_FALSE(first->selected());
    PressRow(table, 1);
    EXPECT_EQ(FunctionInstance::ui->targetCard, CardTable::contents[1].card);
    EXPECT_FALSE(CardTable::contents[0].isOn());
    EXPECT_TRUE(CardTable::contents[1].isOn());
    // Switching a row off is not a pick, so the target stays as it was.
    CardTable::contents[1].Toggle()->UserSet(false);
    EXPECT_EQ(FunctionInstance::ui->targetCard, CardTable::contents[1].card);
}

TEST_F(PlayTest, AListOfAnEmptyZoneLeavesTheFrameAsItWas) {
    table.Open(NumberedDeck(10), 3, 0);
    Card* card = FunctionInstance::hand->cards[0];
    table.Touch(card);
    // With no row to show, the window opens empty and the touched card keeps its frame, where the
    // deck's list in the test above drops it.
    cardTable()->DisplayAll(FunctionInstance::graveyard);
    EXPECT_TRUE(Shown("CardTable"));
    EXPECT_TRUE(CardTable::contents.isEmpty());
    EXPECT_TRUE(card->selected());
}

TEST_F(PlayTest, CloseHidesTheListEndsSinglePickModeAndKeepsTheRows) {
    table.Open(NumberedDeck(10), 3, 0);
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the Close button" : "Close()");
        cardTable()->DisplayAll(FunctionInstance::hand);
        // Set by hand so that both ways of closing have a mode to end. The rows remain in contents
        // while the window is hidden.
        UI::selectSingle = true;
        if (byButton)
            table.Press("CardTable/Close");
        else
            cardTable()->Close();
        EXPECT_FALSE(Shown("CardTable"));
        EXPECT_FALSE(UI::selectSingle);
        EXPECT_EQ(RowCards(), FunctionInstance::hand->cards);
    }
}

// What a selection callback saw.
struct Picks {
    int calls = 0;
    QList<Card*> cards;
    // The returned action points to this object, which must therefore outlive the callback's last
    // run. The cards are copied during the call because targetCardList is empty again once Select
    // has finished.
    CardTable::SelectAction Action() {
        return [this] {
            ++calls;
            cards = FunctionInstance::ui->targetCardList;
        };
    }
};

TEST_F(PlayTest, AMultiSelectListHandsTheTickedCardsToItsCallback) {
    table.Open(NumberedDeck(10), 3, 0);
    spine::DrawInto(FunctionInstance::graveyard, 2);
    Card* excluded = FunctionInstance::hand->cards[0];
    Picks earlier;
    cardTable()->DisplayAllMultiSelect({FunctionInstance::hand}, earlier.Action(), nullptr);
    Picks picks;
    cardTable()->DisplayAllMultiSelect({FunctionInstance::graveyard, FunctionInstance::hand},
                                       picks.Action(), excluded);
    const QList<Card*>& graveyard = FunctionInstance::graveyard->cards;
    const QList<Card*>& hand = FunctionInstance::hand->cards;
    // Rows follow the order of the zones given and of the cards in them. With hand[0] left out,
    // row 2 is hand[1].
    EXPECT_EQ(RowCards(), QList<Card*>({graveyard[0], graveyard[1], hand[1], hand[2]}));
    EXPECT_EQ(RowLabels()[0], QStringLiteral("(墓地) ") + graveyard[0]->name);
    EXPECT_EQ(RowLabels()[2], QStringLiteral("(手札) ") + hand[1]->name);
    EXPECT_TRUE(cardTable()->selectShown());

    // Row 1 is pressed twice and ends unticked, and row 3 is pressed before row 0. The callback
    // still gets row order: graveyard[0], then hand[2].
    PressRow(table, 3);
    PressRow(table, 0);
    PressRow(table, 1);
    PressRow(table, 1);
    UI::selectSingle = true;
    table.Press("CardTable/Select");
    EXPECT_EQ(earlier.calls, 0) << "an earlier display's action ran";
    EXPECT_EQ(picks.calls, 1);
    EXPECT_EQ(picks.cards, QList<Card*>({graveyard[0], hand[2]}));
    EXPECT_TRUE(FunctionInstance::ui->targetCardList.isEmpty());
    EXPECT_FALSE(Shown("CardTable"));
    // Select leaves single-pick mode on, while closing the window ends it.
    EXPECT_TRUE(UI::selectSingle);
}

TEST_F(PlayTest, SelectWithNothingTickedRunsTheCallbackWithAnEmptyList) {
    table.Open(NumberedDeck(10), 3, 0);
    Picks picks;
    cardTable()->DisplayAllMultiSelect({FunctionInstance::hand}, picks.Action(), nullptr);
    table.Press("CardTable/Select");
    EXPECT_EQ(picks.calls, 1);
    EXPECT_TRUE(picks.cards.isEmpty());
    EXPECT_FALSE(Shown("CardTable"));
}

TEST_F(PlayTest, AMultiSelectListShowsAPilesFaceDownCardAsABack) {
    table.Open(colouredDeck, 0, 0);
    const QList<Card*> pile = ThreeWithTheMiddleFlipped(FunctionInstance::battle);
    cardTable()->DisplayAllMultiSelect({pile[0]->current}, {}, pile[0]);
    // The excluded bottom card leaves two rows. The face-down one has an empty label, without even
    // the zone prefix.
    EXPECT_EQ(RowLabels(), QStringList({QString(), QStringLiteral("(場) ") + pile[2]->name}));
    EXPECT_EQ(RowTextures()[0], QStringLiteral("Texture/cardBack"));
}

TEST(PlayCardTable, TheCreatureListHasOneRowPerPileButTheExcludedAndSealedOnes) {
    struct Case {
        const char* name;
        bool excludeFirst;
        int rows;
    };
    // The table holds a plain pile, a sealed one and a pair. Dropping the sealed one leaves 2
    // rows, and excluding the first pile's card leaves 1; the pair comes last either way.
    const Case cases[] = {
        {"the first pile's card excluded", true, 1},
        {"nothing excluded", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(colouredDeck, 0, 0);
        Creature* first = Summon();
        Creature* sealed = Summon();
        PutOnto(sealed, true, true);
        Creature* pair = Summon();
        Card* upper = PutOnto(pair);
        Picks picks;
        cardTable()->DisplayCleatureMultiSelect(picks.Action(),
                                                c.excludeFirst ? first->cards[0] : nullptr);
        ASSERT_EQ(CardTable::contents.size(), c.rows);
        const CardTable::Content& row = CardTable::contents.last();
        // The row stores the bottom card but shows the upper one's name and picture, and ticking
        // it hands over the whole pile, not just the stored card.
        EXPECT_EQ(row.card, pair->cards[0]);
        EXPECT_EQ(row.name, upper->name);
        EXPECT_EQ(row.texture->path(), QStringLiteral("Texture/") + upper->name.toLower());
        PressRow(table, c.rows - 1);
        table.Press("CardTable/Select");
        EXPECT_EQ(picks.cards, pair->cards);
    }
}

// The rows under the list's content element, which the screen shows.
std::vector<platform::UiElement*> ScreenRows() {
    std::vector<platform::UiElement*> rows;
    platform::UiElement* content = Element("CardTable/ScrollView/Viewport/Content");
    // Unlike ScreenLabels, this counts rows marked for destruction too, so a frame has to run
    // before leftovers drop out.
    for (int i = 0; i < content->childCount(); ++i)
        rows.push_back(content->child(i));
    return rows;
}

std::vector<quint64> RowSerials() {
    std::vector<quint64> serials;
    for (const CardTable::Content& row : std::as_const(CardTable::contents))
        serials.push_back(row.icon.get()->serial());
    return serials;
}

// A list shown again over the rows of the one before must be the list a fresh one is: the
// new cards' labels and pictures in their order, nothing ticked, and picks that act on the
// new cards only, as a single pick or as ticks as the list asks.
TEST_F(PlayTest, AListShownOverAnEarlierOneIsTheListAFreshOneIs) {
    table.Open("False\nFalse\nW,1,2\nU,2,2\nB,4,2\nR,8,2\nG,16,2\n", 3, 0);
    spine::DrawInto(FunctionInstance::graveyard, 1);
    cardTable()->DisplayAll(FunctionInstance::deck);
    // Leaves a ticked row and a sorted order behind, state that the next display has to clear. The
    // serials are read after the sort, in the order the rows then have.
    PressRow(table, 0);
    table.Press("CardTable/Sort");
    const std::vector<quint64> made = RowSerials();

    Picks picks;
    cardTable()->DisplayAllMultiSelect({FunctionInstance::hand}, picks.Action(), nullptr);
    // Runs the frame in which surplus rows are destroyed, so that just the three in use remain as
    // children.
    table.Frames(1);
    const QList<Card*>& hand = FunctionInstance::hand->cards;
    EXPECT_EQ(RowCards(), hand);
    EXPECT_EQ(ScreenLabels(), RowLabels());
    EXPECT_EQ(RowTextures()[0], QStringLiteral("Texture/") + hand[0]->name.toLower());
    EXPECT_TRUE(std::equal(made.begin(), made.begin() + 3, RowSerials().begin()))
        << "the rows were made again";
    EXPECT_EQ(ScreenRows().size(), 3u) << "the rows left over stayed";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CardTable::contents[i].isOn()) << "row " << i << " kept its tick";
    PressRow(table, 0);
    PressRow(table, 2);
    EXPECT_TRUE(CardTable::contents[0].isOn()) << "a tick turned the others off";
    table.Press("CardTable/Select");
    EXPECT_EQ(picks.cards, QList<Card*>({hand[0], hand[2]}));

    // Shrinks the list to the graveyard's one card and grows it again within a single frame, so
    // rows due for destruction and rows in use can stand side by side. The element order must
    // still match contents once the frame has run.
    cardTable()->DisplayAll(FunctionInstance::graveyard);
    cardTable()->DisplayAll(FunctionInstance::deck);
    table.Frames(1);
    const QList<Card*>& deck = FunctionInstance::deck->cards;
    EXPECT_EQ(RowCards(), deck);
    EXPECT_EQ(ScreenLabels(), RowLabels());
    const std::vector<platform::UiElement*> rows = ScreenRows();
    ASSERT_EQ(rows.size(), size_t(deck.size()));
    for (qsizetype i = 0; i < deck.size(); ++i) {
        EXPECT_EQ(rows[size_t(i)], CardTable::contents[i].icon.get()) << "row " << i;
        EXPECT_EQ(RowTextures()[i], QStringLiteral("Texture/") + deck[i]->name.toLower());
        EXPECT_FALSE(CardTable::contents[i].isOn()) << "row " << i;
    }
    PressRow(table, 1);
    PressRow(table, 0);
    EXPECT_EQ(FunctionInstance::ui->targetCard, deck[0]);
    EXPECT_FALSE(CardTable::contents[1].isOn()) << "the rows were not one group again";
}

TEST_F(PlayTest, SortPutsFaceDownRowsFirstThenTheLabelsInTheLocalesOrder) {
    // A default-constructed QLocale copies the current default, which is put back at the end
    // because the setting holds for the whole process. Fixing US English keeps the expected order
    // independent of the machine.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    table.Open("False\nFalse\nBolt,1,1\napple,2,1\nApple,4,1\nHidden,8,1\nzeta,16,1\n", 0, 0);
    Creature* pile = Summon();
    while (!FunctionInstance::deck->cards.isEmpty())
        PutOnto(pile);
    for (Card* card : pile->cards)
        card->isFlipped = card->name == u"Hidden";
    Picks picks;
    cardTable()->DisplayAllMultiSelect({pile}, picks.Action(), nullptr);
    for (int i = 0; i < CardTable::contents.size(); ++i)
        PressRow(table, i);
    table.Press("CardTable/Sort");
    const QString pileName = QStringLiteral("(場) ");
    // By character code the capitals would come first: Apple, Bolt, apple, zeta. The locale's
    // collation keeps apple beside Apple, lower case first. The face-down row sorts by its empty
    // label, not by its card's name.
    const QStringList sorted = {QString(), pileName + "apple", pileName + "Apple",
                                pileName + "Bolt", pileName + "zeta"};
    EXPECT_EQ(RowLabels(), sorted);
    EXPECT_EQ(ScreenLabels(), sorted);
    table.Press("CardTable/Select");
    // Ticks travel with their rows, and the callback gets the cards in sorted order, the face-down
    // one included.
    EXPECT_EQ(spine::Names(picks.cards), QStringList({"Hidden", "apple", "Apple", "Bolt", "zeta"}));
    QLocale::setDefault(before);
}

// Enough rows for the sort to leave its small-list path; many share a label, some are face
// down. The rows on the screen must follow the sorted list row for row, the equal ones
// included, and nothing may be lost.
TEST_F(PlayTest, SortOfALongListWithEqualAndEmptyLabelsShowsTheListsOrder) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString deck = QStringLiteral("False\nFalse\n");
    const QStringList names = {"Bolt", "apple", "Apple", "zeta", "Ørn", "Bolt2"};
    // Since 7 % 6 is 1, (i * 7) % 6 equals i % 6 and each of the six names appears 15 times. For i
    // = 8, 56 % 6 = 2 gives Apple.
    for (int i = 0; i < 90; ++i)
        deck += QStringLiteral("%1,%2,1\n").arg(names[(i * 7) % names.size()]).arg(1 << (i % 5));
    table.Open(deck.toUtf8(), 0, 0);
    Creature* pile = Summon();
    // The size is read before the card leaves the deck. It runs from 89 down to 1, and the
    // multiples of nine from 81 to 9 give nine face-down cards.
    while (!FunctionInstance::deck->cards.isEmpty())
        PutOnto(pile, FunctionInstance::deck->cards.size() % 9 == 0);
    cardTable()->DisplayAll(pile);
    const QList<Card*> shown = [] {
        QList<Card*> cards;
        for (const CardTable::Content& row : std::as_const(CardTable::contents))
            cards << row.card;
        return cards;
    }();
    table.Press("CardTable/Sort");

    const QStringList labels = RowLabels();
    EXPECT_EQ(ScreenLabels(), labels);
    platform::UiElement* content = Element("CardTable/ScrollView/Viewport/Content");
    ASSERT_EQ(content->childCount(), CardTable::contents.size());
    QList<Card*> sorted;
    for (int i = 0; i < CardTable::contents.size(); ++i) {
        // Compares the elements themselves, since two rows with equal labels in swapped order
        // would pass the label check above.
        EXPECT_EQ(content->child(i), CardTable::contents[i].icon.get()) << "row " << i;
        sorted << CardTable::contents[i].card;
    }
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), shown.begin(), shown.end()));
    const qsizetype faceDown = labels.count(QString());
    EXPECT_EQ(faceDown, std::count_if(pile->cards.begin(), pile->cards.end(),
                                      [](const Card* card) { return card->isFlipped; }));
    EXPECT_GT(faceDown, 1);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // With nine empty labels, indices 1 to 8 must be empty, and from 10 on each label is compared
    // with the one before it. Index 9 is skipped because it follows the last empty label. Equal
    // neighbours pass.
    for (qsizetype i = 1; i < labels.size(); ++i) {
        if (i < faceDown) {
            EXPECT_TRUE(labels[i].isEmpty()) << i;
        } else if (i > faceDown) {
            EXPECT_LE(collator.compare(labels[i - 1], labels[i]), 0) << labels[i - 1].toStdString();
        }
    }
    QLocale::setDefault(before);
}

TEST_F(PlayTest, SortUnderTheCLocaleFollowsTheLanguageNeutralCollation) {
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    table.Open("False\nFalse\nZeta,1,1\nalpha,2,1\nBeta,4,1\n", 0, 0);
    Creature* pile = Summon();
    while (!FunctionInstance::deck->cards.isEmpty())
        PutOnto(pile);
    Picks picks;
    cardTable()->DisplayAllMultiSelect({pile}, picks.Action(), nullptr);
    table.Press("CardTable/Sort");
    const QString pileName = QStringLiteral("(場) ");
    // Order by character code would give Beta, Zeta, alpha, so this result shows that the sort
    // does not fall back to it under the C locale.
    EXPECT_EQ(RowLabels(), QStringList({pileName + "alpha", pileName + "Beta", pileName + "Zeta"}));
    QLocale::setDefault(before);
}

} // namespace
} // namespace play
