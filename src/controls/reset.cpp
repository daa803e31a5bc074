/*
 * Gathers the cards of the other zones into the deck and deals a new start from it. ResetCard does
 * both; SetStartingStatus only deals and expects the deck to be filled already. The shuffle comes
 * first, then the forbidden layouts, the shields and the hand, each drawing on what the step
 * before left in the deck.
 */
#include "controls/reset.h"

#include "battle/battle.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "deckfile/exec_parameters.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace {

// Each layout only when the deck holds enough for its seals, the pulse first.
void DealForbidden() {
    // Read anew at each call, so the star is judged by the deck as it stands after the pulse.
    const auto deckSize = [] { return FunctionInstance::deck->cards.size(); };
    if (ExecParameters::pulse && deckSize() > 6)
        FunctionInstance::forbidden->SetPulse();
    if (ExecParameters::star && deckSize() > 4)
        FunctionInstance::forbidden->SetStar();
}

} // namespace

void Reset::SetStartingStatus() {
    StartingStatus([] { FunctionInstance::deck->Shuffle(); });
}

void Reset::SetStartingStatus(quint32 seed) {
    StartingStatus([seed] { FunctionInstance::deck->ShuffleFrom(seed); });
}

void Reset::StartingStatus(const std::function<void()>& shuffle) {
    Shield::count = 0;
    if (Card* target = FunctionInstance::selection->targetCard)
        target->Selected(false);
    shuffle();
    DealForbidden();
    Deal(ExecParameters::shieldNum, FunctionInstance::shieldZone);
    Deal(ExecParameters::handNum, FunctionInstance::hand);
}

// Too few cards for the whole count deals none of it.
void Reset::Deal(int count, Zone* destination) {
    Deck* deck = FunctionInstance::deck;
    // The deck must keep at least one card: a count of 5 deals nothing from 5 cards, and all five
    // from 6.
    if (count < 1 || count >= deck->cards.size())
        return;
    for (int i = 0; i < count; ++i)
        deck->Move(deck->cards.first(), destination);
}

void Reset::ResetCard() {
    ReturnEveryCard();
    SetStartingStatus();
}

void Reset::ResetCard(quint32 seed) {
    ReturnEveryCard();
    SetStartingStatus(seed);
}

void Reset::ReturnEveryCard() {
    FunctionInstance::forbidden->Reset();
    Battle* battle = FunctionInstance::battle;
    // Each call has to take the first pile out of the list, or the loop would not end; the same
    // holds for the shields below.
    while (!battle->creatures.isEmpty())
        battle->MoveCreatuer(battle->creatures.first(), FunctionInstance::deck);
    ShieldZone* shieldZone = FunctionInstance::shieldZone;
    while (!shieldZone->shields.isEmpty())
        shieldZone->MoveShield(shieldZone->shields.first(), FunctionInstance::deck);
    Moeve2Deck(FunctionInstance::hand);
    Moeve2Deck(FunctionInstance::mana);
    Moeve2Deck(FunctionInstance::graveyard);
}

void Reset::Moeve2Deck(Zone* zone) {
    while (!zone->cards.isEmpty()) {
        Card* card = zone->cards.first();
        // The first card is looked up afresh each round because the move changes the list.
        zone->Move(card, FunctionInstance::deck);
        // A zone whose Move keeps the card would otherwise never empty.
        if (!zone->cards.isEmpty() && zone->cards.first() == card)
            return;
    }
}
