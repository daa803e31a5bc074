#include "cards/card.h"
#include "cards/function_instance.h"
#include "deckfile/exec_parameters.h"
#include "faces_fixture.h"
#include "platform/node.h"
#include "zones/deck.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"

#include <utility>
#include <vector>

namespace faces {
namespace {

using Face = std::pair<QString, qint32>;

struct LoadCase {
    const char* line;
    bool read;
    int copies;              // multi-face cards the line makes
    std::vector<Face> faces; // of each of them
};

const LoadCase loadCases[] = {
    {"Front Face,2,Back Face,6,2", true, 2, {{"Front Face", 2}, {"Back Face", 6}}},
    {"Face One,16,Face Two,16,Face Three,17,1",
     true,
     1,
     {{"Face One", 16}, {"Face Two", 16}, {"Face Three", 17}}},
    // Four and six fields: the last field is the last face's colour and the count at once.
    {"A,1,B,3", true, 3, {{"A", 1}, {"B", 3}}},
    {"F1,2,F2,3,F3,2", true, 2, {{"F1", 2}, {"F2", 3}, {"F3", 2}}},
    {"Front Face,2,-,0,1", true, 1, {{"Front Face", 2}, {"-", 0}}},
    {" A , 8 ,,+4 ,1", true, 1, {{" A ", 8}, {"", 4}}},
    {"F1,2,F2,x,0", true, 0, {}},
    {"F1,2,F2,3,-1", true, 0, {}},
    // A bad colour halfway through the faces: the card is never made.
    {"F1,2,F2,x,1", false, 0, {}},
    {"F1,2,F2,3,F3,x,2", false, 0, {}},
    {"F1,x,F2,3,1", false, 0, {}},
    {"F1,2,F2,3,F3,4,x", false, 0, {}},
    {"F1,2,F2,3,", false, 0, {}},
    {"a,1,b,2,c,3,d,1", false, 0, {}},
};

std::vector<Face> FacesOf(const HyperdimensionCard& card) {
    std::vector<Face> faces;
    for (qsizetype i = 0; i < card.names.size(); ++i)
        faces.emplace_back(card.names[i], card.colors[i]);
    return faces;
}

// Framed by ordinary lines: the one before is always read, the one after only when the
// read goes on.
TEST(FacesLoad, EachMultiFaceLineGoesToTheHyperdimensionZoneOrNowhere) {
    for (const LoadCase& c : loadCases) {
        SCOPED_TRACE(c.line);
        spine::SpineTable table;
        table.OpenScreen();
        ExecParameters::deckFile =
            table.WriteDeck(DeckFile("Before,1,1\n" + QByteArray(c.line) + "\nAfter,2,1\n"));
        EXPECT_EQ(FunctionInstance::deck->Load(), c.read);
        table.Frames(1);

        EXPECT_EQ(spine::Names(FunctionInstance::deck->cards),
                  c.read ? QStringList({"Before", "After"}) : QStringList{"Before"});
        const QList<Card*> cards = FunctionInstance::hyperdimension->cards;
        ASSERT_EQ(cards.size(), c.copies);
        for (int i = 0; i < c.copies; ++i) {
            SCOPED_TRACE(i);
            const auto* card = dynamic_cast<const HyperdimensionCard*>(cards[i]);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(FacesOf(*card), c.faces);
            EXPECT_EQ(card->faceNum, 0);
            EXPECT_EQ(card->current, FunctionInstance::hyperdimension);
            EXPECT_EQ(card->cardObject.get()->parent(),
                      FunctionInstance::hyperdimension->zone.get());
        }
        // Nothing of a card that was never made is left in the scene.
        EXPECT_EQ(NodesNamed(QStringLiteral("hyperdimensionCard")), c.copies);
        EXPECT_EQ(NodesNamed(QStringLiteral("face")), c.copies * int(c.faces.size()));
    }
}

TEST(FacesLoad, TheExampleFileMakesTwoTwoFaceCardsAndOneThreeFaceCard) {
    spine::SpineTable table;
    table.Open(DeckFile("Card A,8,4\nCard B,12,2\nFront Face,2,Back Face,6,1\n"
                        "Face One,16,Face Two,16,Face Three,17,1\nFront Face,2,-,0,1\n",
                        false, true),
               0, 0);
    const QList<Card*> cards = FunctionInstance::hyperdimension->cards;
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(spine::Names(cards), (QStringList{"Front Face", "Face One", "Front Face"}));
    EXPECT_EQ(MultiFace(0)->names, (QStringList{"Front Face", "Back Face"}));
    EXPECT_EQ(MultiFace(1)->faces.size(), 3);
    EXPECT_EQ(MultiFace(2)->names, (QStringList{"Front Face", "-"}));
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 6);
}

} // namespace
} // namespace faces
