/*
 * Checks how a multi-face card turns from face to face. Each test loads a deck of one such card,
 * fetches it from the hyperdimension zone and calls Flip or Awake on it directly. ExpectShows then
 * compares the card's own fields, its face nodes and the drawn name label, which must agree after
 * a turn. The label appears only a frame after the card, so the tests run a frame before they read
 * it.
 */
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "deckfile/exec_parameters.h"
#include "faces_fixture.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"

#include <vector>

namespace faces {
namespace {

using spine::SpineTable;

// The text of the table's only name label, as drawn.
QString OnlyLabelText() {
    const platform::UiElement* labels =
        platform::Engine::Get().ui().Find(QStringLiteral("CardName"));
    // A stale second label would make the answer ambiguous, so exactly one is required. The
    // bracketed strings stand in for a name and show the cause in the failure message.
    if (!labels || labels->childCount() != 1)
        return QStringLiteral("<not one label>");
    const platform::UiElement* label = labels->child(0);
    const platform::Text* text = label->text()         ? label->text()
                                 : label->childCount() ? label->child(0)->text()
                                                       : nullptr;
    return text ? text->text() : QStringLiteral("<no text>");
}

// The card shows face index and nothing else: its name, colour, active face node and label.
void ExpectShows(const HyperdimensionCard& card, int index) {
    // Stops here on a mismatch, before index is used to read the lists below.
    ASSERT_EQ(card.faceNum, index);
    EXPECT_EQ(card.name, card.names[index]);
    EXPECT_EQ(card.color, card.colors[index]);
    for (int i = 0; i < card.faces.size(); ++i)
        EXPECT_EQ(card.faces[i].get()->activeSelf(), i == index) << "face node " << i;
    ASSERT_NE(ShownFace(card), nullptr);
    EXPECT_EQ(ShownFace(card)->parent(), card.faces[index].get());
    EXPECT_EQ(card.cardUI()->cardName, card.names[index]);
    EXPECT_EQ(OnlyLabelText(), card.names[index]);
}

struct SequenceCase {
    const char* name;
    const char* line;
    bool awake;
    std::vector<int> faces; // faceNum after each turn, from face 0
};

// With an odd number of fields the last one is the count; with an even number it is the last
// face's colour as well, so "A,1,B,1" makes one card whose face B has colour 1. With three faces
// Flip runs 0, 1, 2, 0, while Awake runs 0, 1, 2, 1 and does not come back to face 0.
const SequenceCase sequenceCases[] = {
    {"two faces, Flip", "A,1,B,2,1", false, {1, 0, 1, 0}},
    {"two faces, Awake", "A,1,B,2,1", true, {1, 0, 1, 0}},
    {"two faces from four fields, Flip", "A,1,B,1", false, {1, 0, 1}},
    {"three faces, Flip", "A,1,B,2,C,4,1", false, {1, 2, 0, 1, 2, 0}},
    {"three faces, Awake", "A,1,B,2,C,4,1", true, {1, 2, 1, 2, 1}},
    {"three faces from six fields, Awake", "A,1,B,2,C,1", true, {1, 2, 1}},
};

TEST(FacesSequence, FlipAndAwakeTurnThroughTheFacesByTheirRules) {
    for (const SequenceCase& c : sequenceCases) {
        SCOPED_TRACE(c.name);
        SpineTable table;
        table.Open(DeckFile(QByteArray(c.line) + '\n'), 0, 0);
        ASSERT_EQ(FunctionInstance::hyperdimension->cards.size(), 1);
        HyperdimensionCard* card = MultiFace(0);
        ASSERT_NE(card, nullptr);
        table.Frames(1);
        ExpectShows(*card, 0);
        for (size_t step = 0; step < c.faces.size(); ++step) {
            SCOPED_TRACE(step);
            c.awake ? card->Awake() : card->Flip();
            // No frame runs between the turn and the check, so the turn itself has to update the
            // label.
            ExpectShows(*card, c.faces[step]);
        }
    }
}

// Awake and Flip part ways only at face 2.
TEST(FacesSequence, FromFaceTwoAwakeGoesToOneAndFlipToZero) {
    for (const bool awake : {true, false}) {
        SCOPED_TRACE(awake ? "Awake" : "Flip");
        SpineTable table;
        table.Open(DeckFile("A,1,B,2,C,4,1\n"), 0, 0);
        HyperdimensionCard* card = MultiFace(0);
        card->Flip();
        card->Flip();
        ASSERT_EQ(card->faceNum, 2);
        awake ? card->Awake() : card->Flip();
        EXPECT_EQ(card->faceNum, awake ? 1 : 0);
    }
}

// A turn in the frame the card was made, before its label exists, still reaches the label.
TEST(FacesSequence, ATurnBeforeTheLabelExistsShowsOnTheLabel) {
    SpineTable table;
    // Done step by step instead of through table.Open, to stop at the frame where the card exists
    // and the label does not. The label made in the next frame must show "B", not the first face's
    // "A".
    ExecParameters::deckFile = table.WriteDeck(DeckFile("A,1,B,2,1\n"));
    table.engine().LoadScreen(2);
    table.Frames(1);
    HyperdimensionCard* card = MultiFace(0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(platform::Engine::Get().ui().Find(QStringLiteral("CardName"))->childCount(), 0);
    card->Flip();
    table.Frames(1);
    ExpectShows(*card, 1);
}

} // namespace
} // namespace faces
