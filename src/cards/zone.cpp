/*
 * Gives the zones their common steps: taking a card in, passing it on, and laying cards out as a
 * grid or a pile. AddCardBasic and MoveBasic go through the virtual DisplayCard, RemoveCard and
 * AddCard, so the layout and list handling stay each zone's own.
 */
#include "cards/zone.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "platform/node.h"

#include <QQuaternion>
#include <algorithm>

Zone::Zone(platform::Node* node) {
    if (node)
        zone = node->ref();
}

void Zone::AddCardBasic(Card* card, bool isBottom) {
    if (card->IsMultiFace() && !HoldsMultiFaceCards()) {
        if (FunctionInstance::hyperdimensionZone)
            FunctionInstance::hyperdimensionZone->AddCard(card);
        return;
    }
    card->current = this;
    card->cardObject.SetParent(zone, false);
    if (isBottom)
        cards.prepend(card);
    else
        cards.append(card);
    DisplayCard();
}

void Zone::MoveBasic(Card* card, Zone* destination) {
    // Cleared before the card is added, so the destination lays out an untapped, unflipped card.
    card->isTapped = false;
    card->isFlipped = false;
    RemoveCard(card);
    destination->AddCard(card);
}

void Zone::SpreadCard() {
    const qsizetype n = cards.size();
    const qsizetype limit = std::max<qsizetype>(cardLimit, 1);
    const qsizetype m = std::min(n, limit);
    const float step = Padding + CardWidth;
    for (qsizetype i = 0; i < n; ++i) {
        // With a limit of 5 and 7 cards, m is 5: card 0 lies at -2 steps, card 4 at +2, and card 5
        // starts the second row at -2 again.
        const float x = step * static_cast<float>(i % limit) - step * static_cast<float>(m - 1) / 2;
        const float z = stageDif * static_cast<float>(i / limit);
        cards[i]->cardObject.SetLocalPosition(QVector3D(x, 0, z));
    }
}

void Zone::StackCard() {
    for (qsizetype i = 0; i < cards.size(); ++i)
        cards[i]->cardObject.SetLocalPosition(
            QVector3D(0, static_cast<float>(i) * CardThickness, 0));
}

void Zone::Orient(Card* card, const QVector3D& turn) {
    card->cardObject.SetWorldRotation(QQuaternion::fromEulerAngles(card->GetEulerAngles()) *
                                      QQuaternion::fromEulerAngles(turn));
}
