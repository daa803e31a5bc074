/*
 * Touches card faces at chosen times and checks what gets selected, tapped or drawn, then checks
 * how a card's name label is made, shown and placed. Times are made up of frames of 1/60 s. Two
 * close touches on one face count as a double touch, whose effect depends on where the card lies:
 * it taps a mana card or a pile and draws from the deck. Labels are made and placed while frames
 * run, so the label tests run a frame before they look.
 */
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "play_fixture.h"
#include "zones/deck.h"
#include "zones/hand.h"
#include "zones/mana.h"

#include <memory>

namespace play {
namespace {

using spine::NumberedDeck;

// Read anew at each call; it needs an open play table, because ui is null on other screens.
Card* target() {
    return FunctionInstance::ui->targetCard;
}

// Touches the card at each of the times (seconds from the first touch).
void TouchAt(PlayTable& table, Card* card, const std::vector<double>& times) {
    // The times must not be empty and must rise. For {0, 0.2} the first touch uses one frame, the
    // wait takes 11 and the second touch is delivered in the next, 12 frames or 0.2 s after the
    // first. For {0, Frame} there is no wait at all.
    double now = times.front();
    for (const double time : times) {
        // The touch itself takes a frame; the frames before it make up the rest.
        if (time > now)
            table.Wait(time - now);
        table.Touch(card);
        now = time + Frame;
    }
}

TEST(PlayTouch, TwoTouchesWithinThreeTenthsOfASecondAreADoubleTouch) {
    struct Case {
        const char* name;
        std::vector<double> times;
        // A double touch on a mana card taps or untaps it.
        bool tapped;
    };
    // A double touch uses up both of its touches, so the next one starts afresh. In the last case
    // the second touch taps the card, the third only selects, and the fourth, 0.05 s later, is a
    // double that untaps it.
    const Case cases[] = {
        {"0 and 0.2 s: select, then double", {0, 0.2}, true},
        {"in two frames one after the other", {0, Frame}, true},
        {"0 and 0.35 s: two single touches", {0, 0.35}, false},
        {"0, 0.1 and 0.2 s: select, double, select", {0, 0.1, 0.2}, true},
        {"0, 0.1, 0.2 and 0.25 s: the fourth is a double again", {0, 0.1, 0.2, 0.25}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        spine::DrawInto(FunctionInstance::mana);
        Card* card = FunctionInstance::mana->cards[0];
        TouchAt(table, card, c.times);
        EXPECT_EQ(card->isTapped, c.tapped);
        EXPECT_EQ(target(), card);
        EXPECT_TRUE(card->selected());
    }
}

TEST_F(PlayTest, TouchesOnTwoCardsAreTwoSingleTouches) {
    table.Open(NumberedDeck(5), 0, 0);
    spine::DrawInto(FunctionInstance::mana, 2);
    Card* a = FunctionInstance::mana->cards[0];
    Card* b = FunctionInstance::mana->cards[1];
    // The touches come one frame apart, well within the double touch time, yet neither card is
    // tapped, because the time is kept for each face.
    table.Touch(a);
    table.Touch(b);
    EXPECT_EQ(target(), b);
    EXPECT_TRUE(b->selected());
    EXPECT_FALSE(a->selected());
    EXPECT_FALSE(a->isTapped);
    EXPECT_FALSE(b->isTapped);
}

TEST_F(PlayTest, TouchingTheSelectedCardAgainLaterKeepsItSelected) {
    table.Open(NumberedDeck(5), 1, 0);
    Card* card = FunctionInstance::hand->cards[0];
    // Half a second is too long for a double touch, so this is a second single touch, which must
    // not switch the selection off.
    TouchAt(table, card, {0, 0.5});
    EXPECT_EQ(target(), card);
    EXPECT_TRUE(card->selected());
}

TEST_F(PlayTest, ADoubleTouchOnAnyDeckCardDrawsTheTopCard) {
    table.Open(NumberedDeck(5), 0, 0);
    Card* bottom = FunctionInstance::deck->cards.first();
    Card* top = FunctionInstance::deck->cards.last();
    // The touched card only stands for the deck: the top card is drawn, while the target stays the
    // bottom card, which never moved.
    TouchAt(table, bottom, {0, 0.1});
    EXPECT_EQ(FunctionInstance::hand->cards, QList<Card*>({top}));
    EXPECT_EQ(target(), bottom) << "the double touch changed the selection";
}

TEST_F(PlayTest, ATouchTimerBelongsToItsFaceWhereverTheCardGoes) {
    table.Open(NumberedDeck(5), 1, 0);
    Card* card = FunctionInstance::hand->cards[0];
    table.Touch(card);
    table.Press("MoveButton/Move2BZ");
    // Only the frames of the first touch and the button press lie between the two touches, so they
    // form a double touch across the move. The tap is then read from the pile.
    table.Touch(card);
    EXPECT_TRUE(PileOf(card)->isTapped) << "the touch in the hand and the one on the pile";
}

// The label element made for the card, found under the label container by its text.
platform::UiElement* LabelOf(const Card& card) {
    platform::UiElement* container = Element("CardName");
    for (int i = 0; i < container->childCount(); ++i) {
        platform::UiElement* label = container->child(i);
        // A label marked for destruction can still be in the container, so it is skipped. The
        // first match by text wins, which is why the card's name should be unique among the
        // labels.
        if (label->text() && label->text()->text() == card.name && !label->destroyPending())
            return label;
    }
    return nullptr;
}

TEST(PlayLabel, AShowOrHideAskedBeforeTheLabelExistsTakesEffectWhenItIsMade) {
    struct Case {
        const char* name;
        std::vector<bool> wishes;
        bool shown;
    };
    const Case cases[] = {
        {"no wish: hidden", {}, false},
        {"hidden", {false}, false},
        {"shown", {true}, true},
        {"shown, then hidden: the last counts", {true, false}, false},
        {"hidden, then shown", {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(3), 0, 0);
        // Made on its own, outside the deck, so that no frame has run for it yet. Declared after
        // the table, it is destroyed before it.
        const auto card = std::make_unique<Card>(QStringLiteral("Fresh"), QStringLiteral("1"));
        for (const bool wish : c.wishes)
            card->DisplayUI(wish);
        EXPECT_EQ(LabelOf(*card), nullptr) << "the label is made when the component starts";
        table.Frames(1);
        const platform::UiElement* label = LabelOf(*card);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text()->enabled(), c.shown);
        EXPECT_EQ(spine::LabelShown(*card), c.shown);
    }
}

TEST_F(PlayTest, ALabelFollowsItsCardOnTheScreen) {
    table.Open(NumberedDeck(5), 1, 0);
    Card* card = FunctionInstance::hand->cards[0];
    const platform::Camera* camera = table.engine().scene().mainCamera();
    // Runs a frame first, so that the label can catch up with a card that has just moved.
    const auto expectOnCard = [&] {
        table.Frames(1);
        const platform::UiElement* label = LabelOf(*card);
        ASSERT_NE(label, nullptr);
        const QVector3D point = camera->WorldToScreenPoint(card->cardObject.get()->worldPosition());
        const QRectF rect = label->ScreenRect();
        // The pivot is a fraction of the rectangle: with a left edge of 100, a width of 80 and a
        // pivot of 0.5, the point to compare is at 140.
        const QPointF pivot(rect.left() + rect.width() * label->pivot().x(),
                            rect.top() + rect.height() * label->pivot().y());
        EXPECT_NEAR(pivot.x(), point.x(), 0.01);
        EXPECT_NEAR(pivot.y(), point.y(), 0.01);
    };
    expectOnCard();
    table.Touch(card);
    table.Press("MoveButton/Move2BZ");
    expectOnCard();
    EXPECT_TRUE(spine::LabelShown(*card));
}

} // namespace
} // namespace play
