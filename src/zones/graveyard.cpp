/*
 * Keeps its cards as one flat stack, posing the whole list again on removal.
 */
#include "zones/graveyard.h"

#include "cards/card.h"

Graveyard::Graveyard(platform::Node* node) : Zone(node) {
    zoneName = QStringLiteral("(墓地) ");
}

void Graveyard::AddCard(Card* card) {
    AddCardBasic(card, false);
}

void Graveyard::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void Graveyard::Move(Card* card, Zone* destination) {
    MoveBasic(card, destination);
}

void Graveyard::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        Orient(card, QVector3D(90, 0, 0));
        // The last card in the list is the top one, so when it leaves, the layout that follows
        // shows the name beneath.
        card->DisplayUI(card == cards.last());
    }
    StackCard();
}

void Graveyard::DoubleClick(Card* card) {
    (void)card;
}
