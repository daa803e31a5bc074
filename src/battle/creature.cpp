#include "battle/creature.h"

#include "battle/combined_creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "platform/engine.h"

#include <QQuaternion>

namespace {
const QVector3D faceUp(90, 0, 0);
}

Creature::Creature()
    : Zone(platform::Engine::Get().scene().CreateNode(QStringLiteral("Creature"))) {
    zoneName = QStringLiteral("(場) ");
}

void Creature::AddCard(Card* card) {
    AddCardBasic(card, false);
}

void Creature::OverlayTop(Card* card) {
    AddCard(card);
}

void Creature::OverlayBottom(Card* card) {
    AddCardBasic(card, true);
}

// The emptied pile's node goes at the end of the frame: the card that just left still
// hangs under it until its new zone takes it.
void Creature::RemoveCard(Card* card) {
    cards.removeOne(card);
    if (!cards.isEmpty())
        DisplayCard();
    else if (FunctionInstance::battle)
        FunctionInstance::battle->RemoveCreatuer(this);
}

void Creature::Move(Card* card, Zone* destination) {
    if (card->isFlipped || (cards.size() != 1 && TableSelection::selectSingle))
        MoveBasic(card, destination);
    else if (FunctionInstance::battle)
        FunctionInstance::battle->MoveCreatuer(card, destination);
}

// Relative to the pile node, so a tapped pile keeps its quarter-turn on every card.
void Creature::DisplayCard() {
    for (Card* card : std::as_const(cards)) {
        card->cardObject.SetLocalRotation(QQuaternion::fromEulerAngles(card->GetEulerAngles()) *
                                          QQuaternion::fromEulerAngles(faceUp));
        card->DisplayUI(false);
    }
    for (qsizetype i = cards.size() - 1; i >= 0; --i) {
        if (!cards[i]->isFlipped) {
            cards[i]->DisplayUI(true);
            break;
        }
    }
    StackCard();
}

// A member of a combined creature taps with its whole unit.
void Creature::DoubleClick(Card* card) {
    (void)card;
    if (combinedCreature) {
        combinedCreature->Tap();
        return;
    }
    isTapped = !isTapped;
    zone.Rotate(QVector3D(0, isTapped ? 90 : -90, 0));
}

const Card* Creature::NamingCard() const {
    for (qsizetype i = cards.size() - 1; i >= 0; --i)
        if (!cards[i]->isFlipped)
            return cards[i];
    return cards.isEmpty() ? nullptr : cards.first();
}

QString Creature::Name() const {
    const Card* card = NamingCard();
    return card ? card->name : QString();
}

qint32 Creature::Color() const {
    const Card* card = NamingCard();
    return card ? card->color : 0;
}

bool Creature::Seal() const {
    return !cards.isEmpty() && cards.last()->isFlipped;
}
