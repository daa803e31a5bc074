/*
 * Checks how the forbidden zone lays out its two sets of cards, the pulse and the star: when each
 * is dealt, which deck cards become seals, and where cards and labels lie. The deal test opens a
 * new table per case and lets the deck file's flags trigger the layouts. The other tests share a
 * fixture that deals without flags, notes the deck order and then calls SetPulse and SetStar
 * itself, so that seals can be traced back to deck positions. The pulse has to come first, since
 * it takes the lowest cards and decides how many are left for the star.
 */
#include "cards/card.h"
#include "cards/function_instance.h"
#include "faces_fixture.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/shield_zone.h"

#include <vector>

namespace forbidden {
namespace {

using spine::Near;
using spine::SpineTable;

Forbidden& Zone() {
    return *FunctionInstance::forbidden;
}

// The parent of the label elements, or null when the UI has no such element.
const platform::UiElement* LabelContainer() {
    return platform::Engine::Get().ui().Find(QStringLiteral("Canvas/Forbidden"));
}

// The label texts in child order. A missing container and an empty one both give an empty list,
// which is what a table without layouts is expected to show; a child without text gives a marker
// that matches no expected label.
QStringList LabelTexts() {
    QStringList texts;
    const platform::UiElement* container = LabelContainer();
    for (int i = 0; container && i < container->childCount(); ++i) {
        const platform::Text* text = container->child(i)->text();
        texts << (text ? text->text() : QStringLiteral("<no text>"));
    }
    return texts;
}

struct DealCase {
    const char* name;
    int deckCards;
    bool star;
    bool pulse;
    // Also the number of shields expected, as long as the deck can pay for them.
    int shields; // shields and hand cards asked for, each
    bool pulseLaid;
    bool starLaid;
    // What remains after seals, shields and hand cards. Special cards are not taken from the deck,
    // so they don't count here.
    int deckLeft;
};

// The pulse takes six seals and the star four, and each must leave at least one card in the deck:
// 7 - 6 = 1 is enough, 6 is not. With both flags, 10 - 6 = 4 is too few for the star, while 11 - 6
// = 5 allows it and leaves 1. The large case gives 40 - 6 - 4 - 5 - 5 = 20.
const DealCase dealCases[] = {
    {"pulse, 6 cards: too few", 6, false, true, 0, false, false, 6},
    {"pulse, 7 cards", 7, false, true, 0, true, false, 1},
    {"both, 7 cards: the pulse leaves too few for the star", 7, true, true, 0, true, false, 1},
    {"star, 4 cards: too few", 4, true, false, 0, false, false, 4},
    {"star, 5 cards", 5, true, false, 0, false, true, 1},
    {"both, 10 cards: four left, no star", 10, true, true, 0, true, false, 4},
    {"both, 11 cards", 11, true, true, 0, true, true, 1},
    {"both, 40 cards, 5 shields and 5 hand cards", 40, true, true, 5, true, true, 20},
    {"no flags, 40 cards", 40, false, false, 5, false, false, 30},
};

TEST(ForbiddenDeal, EachLayoutOnlyWithItsFlagAndEnoughCards) {
    for (const DealCase& c : dealCases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that each case starts on its own table and the one before is
        // destroyed first.
        SpineTable table;
        table.Open(faces::DeckFile(spine::NumberedDeck(c.deckCards).mid(12), c.star, c.pulse),
                   c.shields, c.shields);
        // These two stop the test on failure because the lines below dereference the optionals,
        // which must hold a layout by then.
        ASSERT_EQ(Zone().pulse.has_value(), c.pulseLaid);
        ASSERT_EQ(Zone().star.has_value(), c.starLaid);
        if (c.pulseLaid) {
            EXPECT_EQ(Zone().pulse->seal.size(), 6);
        }
        if (c.starLaid) {
            EXPECT_EQ(Zone().star->main.size(), 5);
            EXPECT_EQ(Zone().star->seal.size(), 4);
        }
        EXPECT_EQ(FunctionInstance::deck->cards.size(), c.deckLeft);
        EXPECT_EQ(FunctionInstance::shieldZone->shields.size(),
                  c.deckLeft > c.shields ? c.shields : 0);
        // Cards of the layouts are kept in the layouts' own lists, not in the list a zone has for
        // its cards.
        EXPECT_TRUE(Zone().cards.isEmpty());
        // The pulse has one label and the star five, one for each special card, with the pulse's
        // first. Seals have none.
        QStringList labels;
        if (c.pulseLaid)
            labels << "鼓動";
        if (c.starLaid)
            labels << "FFF"
                   << "1111"
                   << "2222"
                   << "スレ"
                   << "爆発";
        EXPECT_EQ(LabelTexts(), labels);
    }
}

// A table both of whose layouts are laid out from a deck of 40 in a known order: the deck
// is dealt without flags, then the layouts are made from the shuffled deck.
class ForbiddenLayouts : public spine::SpineTest {
protected:
    void SetUp() override {
        table.Open(spine::NumberedDeck(40), 0, 0);
        // Has to be read after the deal, which shuffles, and before SetPulse and SetStar, which
        // take cards out.
        order = FunctionInstance::deck->cards;
        Zone().SetPulse();
        Zone().SetStar();
        table.Frames(1);
    }

    QList<Card*> order;
};

struct Expected {
    QVector3D position;
    QVector3D facing;
    QVector3D top;
};

const QVector3D up(0, 1, 0), down(0, -1, 0);
// One over the square root of two: (r, 0, r) has length 1 and points at 45 degrees between the x
// and z axes, so the seals with such a top lie diagonally.
const float r = 0.70710678f;

TEST_F(ForbiddenLayouts, SealsComeFromTheBottomOfTheDeckPulseFirst) {
    // Index 0 is the bottom of the deck: the pulse gets cards 0 to 5, the star 6 to 9, and the
    // deck keeps the rest in their old order.
    EXPECT_EQ(Zone().pulse->seal, order.mid(0, 6));
    EXPECT_EQ(Zone().star->seal, order.mid(6, 4));
    EXPECT_EQ(FunctionInstance::deck->cards, order.mid(10));
    for (const QList<Card*>* list : {&Zone().pulse->seal, &Zone().star->seal, &Zone().star->main})
        for (const Card* card : *list)
            EXPECT_EQ(card->current, &Zone());
    // Checked apart from the loop because the pulse has a single special card, where the star has
    // a list of five.
    EXPECT_EQ(Zone().pulse->main->current, &Zone());
}

TEST_F(ForbiddenLayouts, ThePulseLiesAtTheZoneNodeWithItsSixSeals) {
    const platform::Node* node = Zone().pulse->trs.get();
    EXPECT_EQ(node->name(), u"pulse");
    EXPECT_EQ(node->parent(), Zone().zone.get());
    EXPECT_TRUE(Near(node->localPosition(), QVector3D(0, 0, 0)));

    const Card* main = Zone().pulse->main;
    EXPECT_EQ(main->name, u"");
    EXPECT_EQ(main->color, 8);
    EXPECT_EQ(main->cardObject.get()->parent(), node);
    EXPECT_TRUE(Near(spine::LocalPosition(*main), QVector3D(0, 0, 0)));
    EXPECT_TRUE(Near(spine::Facing(*main), up));
    EXPECT_TRUE(Near(spine::Top(*main), QVector3D(0, 0, 1)));

    // In the order of the seal list, so seal i came from position i of the deck. The seals lie
    // face down, raised by 0.04 over the pulse card at height 0.
    const Expected seals[] = {
        {{1.5f, 0.04f, 1.5f}, down, {-r, 0, -r}},   {{1.5f, 0.04f, -1.5f}, down, {r, 0, -r}},
        {{1.5f, 0.04f, 0}, down, {0, 0, -1}},       {{-1.5f, 0.04f, 1.5f}, down, {r, 0, -r}},
        {{-1.5f, 0.04f, -1.5f}, down, {-r, 0, -r}}, {{-1.5f, 0.04f, 0}, down, {0, 0, -1}},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Card* seal = Zone().pulse->seal[i];
        EXPECT_EQ(seal->cardObject.get()->parent(), node);
        EXPECT_TRUE(Near(spine::LocalPosition(*seal), seals[i].position));
        EXPECT_TRUE(Near(spine::Facing(*seal), seals[i].facing));
        EXPECT_TRUE(Near(spine::Top(*seal), seals[i].top));
        EXPECT_FALSE(spine::LabelShown(*seal));
    }
}

TEST_F(ForbiddenLayouts, TheStarLiesBeyondItWithFivePartsAndFourSeals) {
    const platform::Node* node = Zone().star->trs.get();
    EXPECT_EQ(node->name(), u"star");
    EXPECT_EQ(node->parent(), Zone().zone.get());
    EXPECT_TRUE(Near(node->localPosition(), QVector3D(0, 0, 6)));

    // The middle part comes first and is raised by 0.04, since the four around it reach under it.
    // The label test relies on this order too.
    const QVector3D parts[] = {{0, 0.04f, 0},
                               {-1.25f, 0, 0.875f},
                               {-1.25f, 0, -0.875f},
                               {1.25f, 0, 0.875f},
                               {1.25f, 0, -0.875f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Card* part = Zone().star->main[i];
        EXPECT_EQ(part->name, u"");
        EXPECT_EQ(part->color, 12);
        EXPECT_EQ(part->cardObject.get()->parent(), node);
        EXPECT_TRUE(Near(spine::LocalPosition(*part), parts[i]));
        EXPECT_TRUE(Near(spine::Facing(*part), up));
        EXPECT_TRUE(Near(spine::Top(*part), QVector3D(1, 0, 0)));
        EXPECT_FALSE(spine::LabelShown(*part));
    }
    const Expected seals[] = {
        {{2.5f, 0.04f, 1.75f}, down, {r, 0, -r}},
        {{2.5f, 0.04f, -1.75f}, down, {-r, 0, -r}},
        {{-2.5f, 0.04f, 1.75f}, down, {-r, 0, -r}},
        {{-2.5f, 0.04f, -1.75f}, down, {r, 0, -r}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Card* seal = Zone().star->seal[i];
        EXPECT_TRUE(Near(spine::LocalPosition(*seal), seals[i].position));
        EXPECT_TRUE(Near(spine::Facing(*seal), seals[i].facing));
        EXPECT_TRUE(Near(spine::Top(*seal), seals[i].top));
    }
}

// Each label sits where the camera sees its card (the pulse card, then the star parts), but
// the star's parts overlap: a label that would cover one placed before it moves out from the
// middle of the star until it is clear, still beside its card.
TEST_F(ForbiddenLayouts, LabelsAreMadeOverTheirCardsAndClearOfEachOther) {
    // Same order as the container's children, so that index i means one card and its label.
    std::vector<const Card*> named{Zone().pulse->main};
    for (const Card* part : std::as_const(Zone().star->main))
        named.push_back(part);
    const platform::UiElement* container = LabelContainer();
    // Must hold before child(i) is used below.
    ASSERT_EQ(container->childCount(), int(named.size()));
    const platform::Camera* camera = table.engine().scene().mainCamera();
    std::vector<QRectF> placed;
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::UiElement* label = container->child(int(i));
        const QVector3D pixel =
            camera->WorldToScreenPoint(named[i]->cardObject.get()->worldPosition());
        const QRectF rect = label->ScreenRect();
        ASSERT_TRUE(label->activeInHierarchy());
        // The pulse card's and the star's middle card's labels have nothing under them.
        if (i < 2) {
            EXPECT_NEAR(rect.center().x(), pixel.x(), 0.5);
            EXPECT_NEAR(rect.center().y(), pixel.y(), 0.5);
        }
        // A label may be pushed away from its card, but by no more than three times its own
        // height: one 20 pixels high may have its centre up to 60 pixels from the card's.
        const double reach = 3 * rect.height();
        EXPECT_LE(std::hypot(rect.center().x() - pixel.x(), rect.center().y() - pixel.y()), reach);
        // Comparing each label with those placed before it covers each pair once, 15 pairs for six
        // labels. Rectangles that only share an edge don't count as intersecting.
        for (const QRectF& other : placed)
            EXPECT_FALSE(other.intersects(rect));
        placed.push_back(rect);
    }
}

} // namespace
} // namespace forbidden
