#include "zones/deck.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "deckfile/deck_file_reader.h"
#include "deckfile/exec_parameters.h"
#include "deckfile/text_number.h"
#include "platform/engine.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

Deck::Deck(platform::Node* node) : Zone(node) {
    zoneName = QStringLiteral("(山札) ");
}

Deck::~Deck() = default;

bool Deck::Load() {
    cards.clear();
    cardsRead_ = 0;
    const Hyperdimension::DeferredLayout multiFaceCards(FunctionInstance::hyperdimension);
    DeckFileReader reader;
    if (!reader.Open(ExecParameters::deckFile))
        return false;
    const std::optional<bool> star = reader.ReadFlag();
    if (!star)
        return false;
    ExecParameters::star = *star;
    const std::optional<bool> pulse = reader.ReadFlag();
    if (!pulse)
        return false;
    ExecParameters::pulse = *pulse;
    while (const std::optional<QStringList> fields = reader.ReadFields()) {
        if (DeckFileReader::IsMalformed(*fields))
            return false;
        const bool read = DeckFileReader::IsCardLine(*fields) ? ReadCardLine(*fields)
                                                              : ReadMultiFaceLine(*fields);
        if (!read)
            return false;
    }
    return true;
}

std::optional<int> Deck::Copies(const QString& countText) const {
    const std::optional<qint32> count = TextNumber::ParseWhole(countText);
    if (!count)
        return std::nullopt;
    if (*count <= 0)
        return 0;
    if (*count > MaxCards - cardsRead_)
        return std::nullopt;
    return *count;
}

bool Deck::ReadCardLine(const QStringList& fields) {
    const std::optional<int> copies = Copies(fields[2]);
    if (!copies)
        return false;
    for (int i = 0; i < *copies; ++i) {
        std::unique_ptr<Card> card;
        try {
            card = std::make_unique<Card>(fields[0], fields[1]);
        } catch (const std::invalid_argument&) {
            return false;
        }
        card->current = this;
        card->cardObject.SetParent(zone, false);
        cards.append(card.get());
        fileOrder_.append(card.get());
        made_.push_back(std::move(card));
        ++cardsRead_;
    }
    return true;
}

// Each copy puts itself into the hyperdimension zone. A bad face colour fails the first
// copy before it has a node, so the line leaves no card behind.
bool Deck::ReadMultiFaceLine(const QStringList& fields) {
    const std::optional<int> copies = Copies(fields.last());
    if (!copies)
        return false;
    for (int j = 0; j < *copies; ++j) {
        try {
            made_.push_back(std::make_unique<HyperdimensionCard>(fields));
            fileOrder_.append(made_.back().get());
        } catch (const std::invalid_argument&) {
            return false;
        }
        ++cardsRead_;
    }
    return true;
}

void Deck::Shuffle() {
    Shuffle(platform::Engine::Get().services().Random());
}

void Deck::ShuffleFrom(quint32 seed) {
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
    for (Card* card : std::as_const(cards))
        keyed.push_back({random.generate64(), random.generate64(), card});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        cards[static_cast<qsizetype>(i)] = keyed[i].card;
    DisplayCard();
}

void Deck::PutCardTop(Card* card) {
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
    if (!cards.isEmpty())
        Move(cards.last(), FunctionInstance::hand);
}
