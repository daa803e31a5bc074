/*
 * Lays its cards face up in rows and keeps their tapped state, which decides how each is turned.
 */
#include "zones/mana.h"

#include "cards/card.h"
#include "deckfile/exec_parameters.h"

#include <bit>

namespace {
const QVector3D faceUp(90, 0, 0);
}

Mana::Mana(platform::Node* node) : Zone(node) {
    cardLimit = ExecParameters::manaLimit;
    Padding = 0.85f;
    stageDif = -2.6f;
    zoneName = QStringLiteral("(マナ) ");
}

bool Mana::IsMulticoloured(qint32 color) {
    // Bits above the low five are masked off: 0x06 has two bits and counts, 0x21 becomes 0x01 and
    // does not. The cast is needed because std::popcount takes unsigned types only.
    return std::popcount(static_cast<quint32>(color) & 0x1fu) > 1;
}

void Mana::AddCard(Card* card) {
    // Overwrites whatever tapped state the card brought along.
    card->isTapped = IsMulticoloured(card->color);
    AddCardBasic(card, false);
}

void Mana::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void Mana::Move(Card* card, Zone* destination) {
    MoveBasic(card, destination);
}

void Mana::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        Orient(card, faceUp);
        card->DisplayUI(true);
    }
    SpreadCard();
}

void Mana::DoubleClick(Card* card) {
    if (!card)
        return;
    card->isTapped = !card->isTapped;
    Orient(card, faceUp);
}

void Mana::AllUntap() {
    for (Card* card : std::as_const(cards))
        card->isTapped = false;
    DisplayCard();
}
