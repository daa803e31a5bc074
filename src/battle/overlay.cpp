/*
 * Moves cards onto or under another creature pile or shield through one dialog shared by both
 * kinds. Each opening lists the possible targets, maps option numbers to them and gives OK the
 * matching confirm step; that step reads the widgets, checks that the target is still on the
 * table, and takes each card out of its zone before adding it to the target. Seal works without
 * the dialog, straight from the deck to the selected card's pile.
 */
#include "battle/overlay.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "cards/table_step.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {

void LowerCovers() {
    if (TableSelection* selection = FunctionInstance::selection)
        selection->SetCover(false, false);
}

// The whole pile the card lies in, bottom card first, unless the card was picked alone.
template <class Pile> QList<Card*> CardsToMove(Card* card) {
    // The list is returned by value because the caller takes cards out of the pile while looping,
    // which would otherwise change the list under the loop. A card in another kind of zone fails
    // the cast and moves alone.
    if (auto* pile = dynamic_cast<Pile*>(card->current); pile && !TableSelection::selectSingle)
        return pile->cards;
    return {card};
}

// Going through the zone's own RemoveCard lets a creature pile that becomes empty leave the battle
// zone as well.
void TakeOut(Card* card) {
    if (Zone* zone = card->current)
        zone->RemoveCard(card);
}

// The pile is looked up by its pointer alone, without reading it, since the index map can still
// name a pile that has left the zone.
bool OnTable(const Creature* pile) {
    return pile && FunctionInstance::battle && FunctionInstance::battle->creatures.contains(pile);
}

bool OnTable(const Shield* shield) {
    return shield && FunctionInstance::shieldZone &&
           FunctionInstance::shieldZone->shields.contains(shield);
}

} // namespace

Overlay::Overlay() {
    overlay = Engine::Get().ui().FindRef("Overlay");
    overlay_target = Engine::Get().ui().FindRef("Overlay/Target");
    overlay_faceup = Engine::Get().ui().FindRef("Overlay/Face/Up");
    overlay_top = Engine::Get().ui().FindRef("Overlay/Position/Top");
    overlay_ok = Engine::Get().ui().FindRef("Overlay/do/OK");
    if (UiElement* cancel = Engine::Get().ui().FindRef("Overlay/do/Cancel").get();
        cancel && cancel->button())
        cancel->button()->onClick.AddListener([this] { Cancel(); });
    overlay.SetActive(false);
}

// The battle zone has to exist and the card must not be null, as both are read without a check.
void Overlay::OverlayCreature(Card* card) {
    ddkvpC.clear();
    QStringList options;
    for (Creature* pile : std::as_const(FunctionInstance::battle->creatures)) {
        if (pile == card->current)
            continue;
        // Numbers count the offered piles, not those in the zone: if the card lies in the first of
        // three piles, the second gets 0 and the third gets 1.
        ddkvpC.insert(qint32(options.size()), pile);
        options << pile->Name();
    }
    Open(options, card, &Overlay::ConfirmCreature);
}

void Overlay::OverlayShield(Card* card) {
    ddkvpS.clear();
    QStringList options;
    for (Shield* shield : std::as_const(FunctionInstance::shieldZone->shields)) {
        if (shield == card->current)
            continue;
        ddkvpS.insert(qint32(options.size()), shield);
        options << QStringLiteral("シールド") + shield->name;
    }
    Open(options, card, &Overlay::ConfirmShield);
}

// The confirm step comes in as a member pointer, so creature piles and shields can share the same
// drop-down and OK button.
void Overlay::Open(const QStringList& options, Card* card, Confirm confirm) {
    if (options.isEmpty()) {
        LowerCovers();
        return;
    }
    overlay.SetActive(true);
    if (UiElement* target = overlay_target.get(); target && target->dropdown()) {
        target->dropdown()->ClearOptions();
        target->dropdown()->AddOptions(options);
        target->dropdown()->SetValue(0);
    }
    UiElement* ok = overlay_ok.get();
    if (!ok || !ok->button())
        return;
    // Without this, a click would also run the confirm steps of earlier openings, possibly with
    // another card and the other kind of target.
    ok->button()->onClick.RemoveAllListeners();
    ok->button()->onClick.AddListener([this, card, confirm] {
        const TableStep step(QStringLiteral("Overlay/do/OK"));
        (this->*confirm)(card);
    });
}

// A card moved face down onto the top lies across the pile, which is then sealed.
void Overlay::ConfirmCreature(Card* card) {
    // The card's own pile was not offered, but the card may have moved since, so this is tested
    // again. A pile of one laid onto itself would be emptied and leave the battle zone before its
    // card came back.
    Creature* target = ddkvpC.value(SelectedIndex());
    // The reset button lies outside the covers: it may have taken the target pile off the
    // table, and the forbidden zone's cards with it, while the dialog was open.
    if (OnTable(target) && card->current != target) {
        for (Card* moving : CardsToMove<Creature>(card)) {
            TakeOut(moving);
            // The flags are set before the card goes in, because the pile's layout reads isFlipped
            // to choose the card that shows its UI.
            moving->isFlipped = !IsOn(overlay_faceup);
            if (IsOn(overlay_top)) {
                if (moving->isFlipped)
                    moving->isTapped = true;
                target->OverlayTop(moving);
            } else {
                target->OverlayBottom(moving);
            }
        }
    }
    // This stands outside the test so that the dialog closes and the covers come down even when
    // nothing was moved.
    Finish();
}

// On a shield a flipped card lies face up.
void Overlay::ConfirmShield(Card* card) {
    Shield* target = ddkvpS.value(SelectedIndex());
    if (OnTable(target) && card->current != target) {
        for (Card* moving : CardsToMove<Shield>(card)) {
            TakeOut(moving);
            // The same toggle gives the opposite flag from ConfirmCreature: with face up on, the
            // card is flipped here and unflipped there.
            moving->isFlipped = IsOn(overlay_faceup);
            if (IsOn(overlay_top))
                target->OverlayTop(moving);
            else
                target->OverlayBottom(moving);
        }
    }
    Finish();
}

void Overlay::Cancel() {
    overlay.SetActive(false);
    LowerCovers();
}

void Overlay::Finish() {
    overlay.SetActive(false);
    LowerCovers();
    TableSelection::selectSingle = false;
}

// Nothing happens unless the selected card lies in a creature pile and the deck has a card left.
void Overlay::Seal() {
    const TableSelection* selection = FunctionInstance::selection;
    Card* target = selection ? selection->targetCard : nullptr;
    auto* pile = target ? dynamic_cast<Creature*>(target->current) : nullptr;
    Deck* deck = FunctionInstance::deck;
    if (!pile || !deck || deck->cards.isEmpty())
        return;
    Card* seal = deck->cards.last();
    deck->RemoveCard(seal);
    // A flipped card on top is what Creature::Seal tests for, so Battle::AllUntap passes over this
    // pile from now on.
    seal->isFlipped = true;
    seal->isTapped = true;
    pile->OverlayTop(seal);
}

// A missing element or toggle counts as off, which for a creature pile means face down and
// underneath.
bool Overlay::IsOn(const UiRef& toggle) const {
    const UiElement* element = toggle.get();
    return element && element->toggle() && element->toggle()->isOn();
}

// Without a drop-down the index is 0, the first target offered; an index that is not in the map
// gives a null target, which the confirm steps reject.
qint32 Overlay::SelectedIndex() const {
    const UiElement* target = overlay_target.get();
    return target && target->dropdown() ? target->dropdown()->value() : 0;
}
