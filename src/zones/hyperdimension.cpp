/*
 * Holds the multi-face cards in face-up rows and lets them go to the battle zone alone. Layout
 * requests made while a DeferredLayout lives are only noted, and the last one to go carries them
 * out.
 */
#include "zones/hyperdimension.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "zones/hyperdimension_card.h"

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

void Hyperdimension::Move(Card* card, Zone* destination) {
    Zone* battle = FunctionInstance::battleZone;
    // Without a battle zone the move does nothing, even when the destination is null too.
    if (battle && destination == battle)
        MoveBasic(card, battle);
}

void Hyperdimension::DisplayCard() {
    if (deferred_ > 0) {
        layoutPending_ = true;
        return;
    }
    for (Card* card : std::as_const(cards)) {
        Orient(card, QVector3D(90, 0, 0));
        card->DisplayUI(true);
    }
    SpreadCard();
}

void Hyperdimension::DoubleClick(Card* card) {
    if (auto* multiFace = dynamic_cast<HyperdimensionCard*>(card))
        multiFace->Flip();
}

Hyperdimension::DeferredLayout::DeferredLayout(Hyperdimension* zone) : zone_(zone) {
    if (zone_)
        ++zone_->deferred_;
}

Hyperdimension::DeferredLayout::~DeferredLayout() {
    // With two guards alive the count goes 2, 1, 0, and only the step to 0 lays out, provided a
    // layout was asked for.
    if (!zone_ || --zone_->deferred_ > 0 || !zone_->layoutPending_)
        return;
    zone_->layoutPending_ = false;
    zone_->DisplayCard();
}
