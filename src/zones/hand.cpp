/*
 * Spreads its cards with every name shown, and lays the rest out again when one leaves.
 */
#include "zones/hand.h"

#include "cards/card.h"

Hand::Hand(platform::Node* node) : Zone(node) {
    cardLimit = 100;
    Padding = 0.05f;
    zoneName = QStringLiteral("(手札) ");
}

void Hand::AddCard(Card* card) {
    AddCardBasic(card, false);
}

void Hand::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void Hand::Move(Card* card, Zone* destination) {
    MoveBasic(card, destination);
}

void Hand::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        // A default QVector3D is all zeros, so the cards get no tilt and stand upright.
        Orient(card, QVector3D());
        card->DisplayUI(true);
    }
    SpreadCard();
}

void Hand::DoubleClick(Card* card) {
    (void)card;
}
