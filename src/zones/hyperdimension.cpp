#include "zones/hyperdimension.h"

#include "core/card.h"

Hyperdimension::Hyperdimension(platform::Node* node) : Zone(node) {
    cardLimit = 4;
    Padding = 0.1f;
    stageDif = -2.6f;
    zoneName = QStringLiteral("(場) ");
}

void Hyperdimension::AddCard(Card* card) {
    card->isFlipped = false;
    card->isTapped = false;
    AddCardBasic(card, false);
}

void Hyperdimension::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

// The battle zone is the only way out, and it comes with the creature piles.
void Hyperdimension::Move(Card* card, Zone* destination) {
    (void)card;
    (void)destination;
}

void Hyperdimension::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        Orient(card, QVector3D(90, 0, 0));
        card->DisplayUI(true);
    }
    SpreadCard();
}

// Turning to the next face comes with the multi-face cards.
void Hyperdimension::DoubleClick(Card* card) {
    (void)card;
}
