#pragma once

#include "cards/zone.h"
#include "deckfile/deck_file_reader.h"
#include "platform/random_source.h"
#include "zones/deck_load_plan.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The face-down pile the player draws from; the last card of the list is the top.
class Deck : public Zone {
public:
    explicit Deck(platform::Node* node);
    ~Deck() override;

    // Reads ExecParameters::deckFile into the deck, not laid out, and sets the star and
    // pulse flags. False when the file cannot be read to its end: the cards of the lines
    // before the failing one stay.
    bool Load();
    // The file line where the last Load stopped, from 1; 0 when the file did not open or
    // the read went to its end.
    int failedLine() const { return failedLine_; }
    // A new random order, each order equally likely; then laid out.
    void Shuffle();
    // The cards in the order the deck file made them, then shuffled by a generator seeded
    // with seed: the same cards and seed give the same order, whatever order they were in.
    void ShuffleFrom(quint32 seed);
    // Every card the deck file made, in the file's order; a resumed game gives it again,
    // since its cards are made from the kept game, not from the file.
    const QList<Card*>& FileOrder() const { return fileOrder_; }
    void SetFileOrder(QList<Card*> order) { fileOrder_ = std::move(order); }
    // The card alone leaves its zone and goes on top, or under the pile.
    void PutCardTop(Card* card);
    void PutCardBottom(Card* card);

    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // Draws the top card, whichever deck card was touched.
    void DoubleClick(Card* card) override;

    // More cards than this in one deck file stop the load at the line that would pass it.
    static constexpr int MaxCards = DeckFileReader::MaxCards;

private:
    void Shuffle(platform::RandomSource& random);
    void PutInFileOrder();
    void Make(const DeckLoadPlan::Line& line);

    // The cards this deck made; they live as long as the play table.
    std::vector<std::unique_ptr<Card>> made_;
    QList<Card*> fileOrder_;
    int failedLine_ = 0;
};
