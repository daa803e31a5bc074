/*
 * One pile of shield cards under a node of its own, which tells the shield zone when it runs
 * empty. Moving a card either takes that card alone or hands the whole pile to the shield zone,
 * depending on the selection mode and the pile's size.
 */
#include "zones/shield.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "platform/engine.h"
#include "zones/shield_zone.h"

namespace {
const QVector3D faceDown(-90, 180, 0);
}

Shield::Shield() : Zone(platform::Engine::Get().scene().CreateNode(QStringLiteral("Shield"))) {
    zoneName = QStringLiteral("(盾) ");
}

void Shield::AddCard(Card* card) {
    AddCardBasic(card, false);
}

void Shield::OverlayTop(Card* card) {
    AddCard(card);
}

void Shield::OverlayBottom(Card* card) {
    AddCardBasic(card, true);
}

// The emptied shield's node goes at the end of the frame, not at once: the card that
// just left still hangs under it until its new zone takes it.
void Shield::RemoveCard(Card* card) {
    cards.removeOne(card);
    if (!cards.isEmpty()) {
        DisplayCard();
        return;
    }
    ShieldZone* shieldZone = FunctionInstance::shieldZone;
    // Labels are interchangeable, since PlaceLabels writes each number afresh by index. Dropping
    // one label along with this shield keeps both lists the same length before the row is laid
    // out.
    shieldZone->DeleteUIText();
    shieldZone->shields.removeOne(this);
    zone.Destroy();
    shieldZone->DisplayCard();
}

void Shield::Move(Card* card, Zone* destination) {
    // A lone card takes the whole-shield path even when picked singly.
    if (cards.size() != 1 && TableSelection::selectSingle)
        MoveBasic(card, destination);
    else
        FunctionInstance::shieldZone->MoveShield(card, destination);
}

void Shield::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        Orient(card, faceDown);
        card->DisplayUI(false);
    }
    // Runs after the loop has hidden every name, so a flipped card lower in the pile stays
    // unnamed.
    if (!cards.isEmpty() && cards.last()->isFlipped)
        cards.last()->DisplayUI(true);
    StackCard();
}

void Shield::DoubleClick(Card* card) {
    if (!card)
        return;
    card->isFlipped = !card->isFlipped;
    card->DisplayUI(card->isFlipped);
    Orient(card, faceDown);
}
