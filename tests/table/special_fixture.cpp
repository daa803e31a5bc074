/*
 * Acts on the on-screen elements and cards of an open play table and reads back what is shown, for
 * tests of the special commands. An action is posted to the engine and followed by one frame, so
 * its effect is in place when the helper returns. The queries read the slots of FunctionInstance,
 * which an opened table must have filled first.
 */
#include "special_fixture.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "faces_fixture.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace special {

void SetToggle(play::PlayTable& table, const QString& path, bool on) {
    platform::UiElement* element = play::Element(path);
    ASSERT_TRUE(element && element->toggle()) << "no toggle at " << path.toStdString();
    bool acted = false;
    // The posted lambda holds references to locals of this function, so the frame that runs it
    // must pass before the function returns.
    table.engine().Post([&] { acted = element->toggle()->UserSet(on); });
    table.Frames(1);
    EXPECT_TRUE(acted) << path.toStdString() << " is not shown";
}

void Choose(play::PlayTable& table, const QString& path, int index) {
    platform::UiElement* element = play::Element(path);
    ASSERT_TRUE(element && element->dropdown()) << "no drop-down at " << path.toStdString();
    bool acted = false;
    table.engine().Post([&] { acted = element->dropdown()->UserChoose(index); });
    table.Frames(1);
    EXPECT_TRUE(acted) << path.toStdString() << " is not shown";
}

void Tick(play::PlayTable& table, const QList<Card*>& cards) {
    for (Card* card : cards) {
        platform::UiElement* image = nullptr;
        for (const CardTable::Content& row : std::as_const(CardTable::contents))
            if (row.card == card && row.icon)
                image = row.icon.get()->Find(QStringLiteral("Image"));
        ASSERT_TRUE(image && image->button()) << card->name.toStdString() << " has no row";
        // Captures the reference and not the plain pointer: the press runs later, in the frame,
        // and is skipped if the picture is gone by then.
        table.engine().Post([ref = image->ref()] {
            if (platform::UiElement* target = ref.get())
                target->button()->Press();
        });
        table.Frames(1);
    }
}

void TouchShown(play::PlayTable& table, Card* card) {
    platform::Node* face = faces::ShownFace(*card);
    ASSERT_NE(face, nullptr) << card->name.toStdString() << " shows no face";
    table.engine().Post([ref = face->ref()] {
        if (platform::Node* target = ref.get())
            target->scene()->TouchNode(target);
    });
    table.Frames(1);
}

Card* Deal(Zone* zone) {
    // The last card of the list is the deck's top one, so the deck must not be empty here.
    Card* card = FunctionInstance::deck->cards.last();
    FunctionInstance::deck->Move(card, zone);
    return card;
}

int CardsOnTable() {
    qsizetype count = FunctionInstance::deck->cards.size() + FunctionInstance::hand->cards.size() +
                      FunctionInstance::mana->cards.size() +
                      FunctionInstance::graveyard->cards.size() +
                      FunctionInstance::hyperdimension->cards.size();
    // Piles and shields hold their cards themselves, so these are counted through each pile and
    // each shield and not through a zone's own list.
    for (const Creature* pile : std::as_const(FunctionInstance::battle->creatures))
        count += pile->cards.size();
    for (const Shield* shield : std::as_const(FunctionInstance::shieldZone->shields))
        count += shield->cards.size();
    return static_cast<int>(count);
}

// Needs both covers, so with just one of them shown CoversUp and CoversDown are both false.
bool CoversUp() {
    return play::Shown(QStringLiteral("MoveCover")) && play::Shown(QStringLiteral("OtherCover"));
}

bool CoversDown() {
    return !play::Shown(QStringLiteral("MoveCover")) && !play::Shown(QStringLiteral("OtherCover"));
}

bool OverlayOpen() {
    return play::Shown(QStringLiteral("Overlay"));
}

QStringList OverlayOptions() {
    const platform::UiElement* target = FunctionInstance::overlay->overlay_target.get();
    // A missing target, or one without a drop-down, gives an empty list, the same as a drop-down
    // without options.
    return target && target->dropdown() ? target->dropdown()->options() : QStringList();
}

} // namespace special
