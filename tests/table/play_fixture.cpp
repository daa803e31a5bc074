/*
 * Input and lookup helpers for the play table tests. Press and Touch find their target first, fail
 * the test when there is none, then post the input and run one frame to deliver it. Summon and
 * PutOnto skip the input and take the deck's last card directly, so they need a deck that is not
 * empty.
 */
#include "play_fixture.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "platform/button.h"
#include "platform/node.h"
#include "platform/ui_element.h"
#include "zones/deck.h"

#include <cmath>

namespace play {

void PlayTable::Press(const QString& path) {
    platform::UiElement* element = Element(path);
    ASSERT_TRUE(element && element->button()) << "no button at " << path.toStdString();
    // The reference is resolved again when the input is delivered, so an element that has gone by
    // then is skipped and not reached through a stale pointer.
    engine().Post([ref = element->ref()] {
        if (platform::UiElement* target = ref.get(); target && target->button())
            target->button()->Press();
    });
    Frames(1);
}

void PlayTable::Touch(Card* card) {
    platform::Node* face = Face(*card);
    ASSERT_NE(face, nullptr) << card->name.toStdString() << " has no face";
    engine().Post([ref = face->ref()] {
        if (platform::Node* target = ref.get())
            target->scene()->TouchNode(target);
    });
    Frames(1);
}

void PlayTable::Wait(double seconds) {
    // Rounds to the nearest frame, since a quotient a hair under 12 would lose a frame in a plain
    // cast.
    Frames(static_cast<int>(std::lround(seconds / Frame)));
}

platform::Node* Face(const Card& card) {
    platform::Node* node = card.cardObject.get();
    return node ? node->Find(QStringLiteral("CardFace")) : nullptr;
}

platform::UiElement* Element(const QString& path) {
    return platform::Engine::Get().ui().Find(path);
}

// False for a path without an element as well as for a hidden one.
bool Shown(const QString& path) {
    const platform::UiElement* element = Element(path);
    return element && element->activeInHierarchy();
}

Creature* Summon() {
    Deck* deck = FunctionInstance::deck;
    deck->Move(deck->cards.last(), FunctionInstance::battle);
    return FunctionInstance::battle->creatures.last();
}

Card* PutOnto(Creature* pile, bool flipped, bool tapped) {
    Deck* deck = FunctionInstance::deck;
    Card* card = deck->cards.last();
    // Taken out first, so that the card is not in the deck and the pile at once.
    deck->RemoveCard(card);
    card->isFlipped = flipped;
    card->isTapped = tapped;
    pile->OverlayTop(card);
    return card;
}

Creature* PileOf(const Card* card) {
    return dynamic_cast<Creature*>(card->current);
}

QStringList RowLabels() {
    QStringList labels;
    for (const CardTable::Content& row : CardTable::contents)
        labels << row.name;
    return labels;
}

} // namespace play
