/*
 * Builds the draw pile from a deck file and keeps its order. Load has a DeckLoadPlan read the file
 * first and then makes cards line by line; made_ owns them, while cards and fileOrder_ hold plain
 * pointers. Both public shuffles end in the private one, which sorts by random keys and lays the
 * pile out.
 */
#include "zones/deck.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "deckfile/deck_file_reader.h"
#include "deckfile/exec_parameters.h"
#include "deckfile/text_number.h"
#include "platform/engine.h"
#include "zones/deck_load_plan.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"

#include <algorithm>
#include <unordered_map>

Deck::Deck(platform::Node* node) : Zone(node) {
    zoneName = QStringLiteral("(山札) ");
}

Deck::~Deck() = default;

bool Deck::Load() {
    cards.clear();
    failedLine_ = 0;
    // A named local, so it lives until Load returns and spans every Make below; a temporary would
    // end at once.
    const Hyperdimension::DeferredLayout multiFaceCards(FunctionInstance::hyperdimension);
    DeckFileReader reader;
    if (!reader.Open(ExecParameters::deckFile))
        return false;
    DeckLoadPlan plan;
    // A failing line does not end the load here: the flags that were read and the lines before it
    // are still used, and only the result turns false.
    failedLine_ = plan.Read(reader);
    if (plan.star)
        ExecParameters::star = *plan.star;
    if (plan.pulse)
        ExecParameters::pulse = *plan.pulse;
    for (const DeckLoadPlan::Line& line : plan.lines)
        Make(line);
    return failedLine_ == 0;
}

// The plan has read every colour of a line it kept, so making its cards cannot fail.
void Deck::Make(const DeckLoadPlan::Line& line) {
    for (int i = 0; i < line.copies; ++i) {
        if (line.multiFace) {
            // It puts itself into the hyperdimension zone.
            made_.push_back(std::make_unique<HyperdimensionCard>(line.fields));
            fileOrder_.append(made_.back().get());
            continue;
        }
        auto card = std::make_unique<Card>(line.fields[0], line.fields[1]);
        card->current = this;
        card->cardObject.SetParent(zone, false);
        cards.append(card.get());
        fileOrder_.append(card.get());
        // Last, because the move leaves card null; the lists above took their pointers before it.
        made_.push_back(std::move(card));
    }
}

void Deck::Shuffle() {
    Shuffle(platform::Engine::Get().services().Random());
}

void Deck::ShuffleFrom(quint32 seed) {
    // Keys are dealt by position, so the seed gives a repeatable result only from a fixed starting
    // order.
    PutInFileOrder();
    platform::RandomSource random(seed);
    Shuffle(random);
}

// Cards this deck did not make (a special card carried in from the forbidden zone) go
// last, in the order they are in.
void Deck::PutInFileOrder() {
    std::unordered_map<const Card*, qsizetype> made;
    for (qsizetype i = 0; i < fileOrder_.size(); ++i)
        made.emplace(fileOrder_[i], i);
    const auto order = [this, &made](const Card* card) {
        const auto found = made.find(card);
        // With 40 cards on record, those get 0 to 39 and a card from elsewhere gets 40, behind
        // them all; the stable sort keeps several such cards in their present order.
        return found == made.end() ? fileOrder_.size() : found->second;
    };
    std::stable_sort(cards.begin(), cards.end(),
                     [&order](const Card* a, const Card* b) { return order(a) < order(b); });
}

void Deck::Shuffle(platform::RandomSource& random) {
    struct Keyed {
        quint64 high;
        quint64 low;
        Card* card;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(cards.size()));
    // Braces evaluate left to right, so high is always drawn before low and a seed gives the same
    // keys each time.
    for (Card* card : std::as_const(cards))
        keyed.push_back({random.generate64(), random.generate64(), card});
    // low decides only when two high keys are equal.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        cards[static_cast<qsizetype>(i)] = keyed[i].card;
    DisplayCard();
}

void Deck::PutCardTop(Card* card) {
    // Taken out first, so a card already in this deck is not listed twice. The card must have a
    // current zone.
    card->current->RemoveCard(card);
    card->isTapped = false;
    card->isFlipped = false;
    AddCardBasic(card, false);
}

void Deck::PutCardBottom(Card* card) {
    card->current->RemoveCard(card);
    AddCardBasic(card, true);
}

void Deck::AddCard(Card* card) {
    AddCardBasic(card, false);
}

void Deck::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void Deck::Move(Card* card, Zone* destination) {
    MoveBasic(card, destination);
}

void Deck::DisplayCard() {
    // Any tap or flip a card still carries is dropped whenever the pile is laid out.
    for (Card* card : std::as_const(cards)) {
        card->isTapped = false;
        card->isFlipped = false;
        Orient(card, QVector3D(-90, 0, 0));
        card->DisplayUI(false);
    }
    StackCard();
}

void Deck::DoubleClick(Card* card) {
    (void)card;
    // last() must not be called on an empty list.
    if (!cards.isEmpty())
        Move(cards.last(), FunctionInstance::hand);
}
