/*
 * Turns button presses on the play table into calls on the zones, the card list, the overlay and
 * the special commands. UiSetting looks up the screen's elements and gives each button it finds a
 * listener, which opens a TableStep and runs the handler from the wiring table. The handlers share
 * the inherited selection, above all targetCard and selectSingle. Those that start a further
 * choice raise the covers first. FunctionInstance's zone pointers have to be set before a press,
 * since the handlers go straight through them.
 */
#include "controls/ui.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_step.h"
#include "controls/card_table.h"
#include "controls/reset.h"
#include "controls/special_command.h"
#include "deckfile/game_seed.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension_card.h"
#include "zones/mana.h"
#include "zones/shield_zone.h"

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {} // namespace

// In wiring order; the handlers are added to whatever the screen attached.
const UI::Wiring UI::buttons[] = {
    {"Reset", &UI::ResetTable},
    {"Replay", &UI::Replay},
    {"Return", &UI::Return},
    {"Edit", &UI::Edit},
    {"OtherButton/TurnStart", &UI::TurnStart},
    {"OtherButton/Top2Graveyard", &UI::Top2Graveyard},
    {"OtherButton/Top2Mana", &UI::Top2Mana},
    {"OtherButton/Shuffle", &UI::Shuffle},
    {"OtherButton/DisplayGlaveyard", &UI::DisplayGlaveyard},
    {"OtherButton/DisplayDeck", &UI::DisplayDeck},
    {"OtherButton/DisplayObject", &UI::DisplayObject},
    {"OtherButton/UntapCreature", &UI::UntapCreature},
    {"OtherButton/UntapMana", &UI::UntapMana},
    {"OtherButton/Seal", &UI::Seal},
    {"OtherButton/Grave2Deck", &UI::Grave2Deck},
    {"OtherButton/CombineCard", &UI::CombineCard},
    {"OtherButton/Awake", &UI::Awake},
    {"OtherButton/OpenSpecial", &UI::OpenSpecial},
    {"MoveButton/Move2BZ", &UI::Move2BZ},
    {"MoveButton/Move2MZ", &UI::Move2MZ},
    {"MoveButton/Move2GZ", &UI::Move2GZ},
    {"MoveButton/Move2HZ", &UI::Move2HZ},
    {"MoveButton/Move2SZ", &UI::Move2SZ},
    {"MoveButton/Move2DT", &UI::Move2DT},
    {"MoveButton/Move2DB", &UI::Move2DB},
    {"MoveButton/OverlayS", &UI::OverlayS},
    {"MoveButton/OverlayC", &UI::OverlayC},
    {"SpecialButton/Evo", &UI::Evo},
    {"SpecialButton/ManaEvo", &UI::ManaEvo},
    {"SpecialButton/GraveEvo", &UI::GraveEvo},
    {"SpecialButton/HandEvo", &UI::HandEvo},
    {"SpecialButton/Mugetu", &UI::Mugetu},
    {"Special/Close", &UI::CloseSpecial},
};

// Meant to run once for a screen: a second run over the same buttons would add a second listener
// to each, and one press would then run its handler twice.
void UI::UiSetting() {
    targetCardList.clear();
    selectSingle = false;
    if (FunctionInstance::cardTable)
        cardTable = FunctionInstance::cardTable->cardTable;
    otherCover = Engine::Get().ui().FindRef("OtherCover");
    moveCover = Engine::Get().ui().FindRef("MoveCover");
    special = Engine::Get().ui().FindRef("Special");
    SetCover(false, false);
    cardName = Engine::Get().ui().FindRef("CardName");
    AttachButtons();
    special.SetActive(false);
}

void UI::AttachButtons() {
    for (const Wiring& wiring : buttons) {
        // A path with no element, or an element with no button, is passed over and the rest are
        // still wired.
        UiElement* element = Engine::Get().ui().Find(QString::fromLatin1(wiring.path));
        if (!element || !element->button())
            continue;
        // The listener holds a bare this, so the UI object must live as long as the buttons can be
        // pressed.
        element->button()->onClick.AddListener(
            [this, handler = wiring.handler, path = QString::fromLatin1(wiring.path)] {
                // A named local, so the step lasts until the handler has returned; an unnamed
                // temporary would end before the handler began.
                const TableStep step(path);
                (this->*handler)();
            });
    }
}

void UI::ResetTable() {
    Reset::ResetCard();
}

void UI::Replay() {
    // Tests whether a seed is present, not its value, so a game dealt from seed 0 replays like any
    // other.
    if (GameSeed::current)
        Reset::ResetCard(*GameSeed::current);
}

void UI::Return() {
    Engine::Get().RequestScreen(0);
}

void UI::Edit() {
    Engine::Get().RequestScreen(1);
}

void UI::MoveDeckTop(Zone* destination) {
    Deck* deck = FunctionInstance::deck;
    // The top of the deck is the end of the list: of {a, b, c}, c moves. last() needs a list that
    // is not empty.
    if (!deck->cards.isEmpty())
        deck->Move(deck->cards.last(), destination);
}

// An empty deck skips only the draw; mana and creatures are untapped all the same.
void UI::TurnStart() {
    MoveDeckTop(FunctionInstance::hand);
    FunctionInstance::mana->AllUntap();
    FunctionInstance::battle->AllUntap();
}

void UI::Top2Graveyard() {
    MoveDeckTop(FunctionInstance::graveyard);
}

void UI::Top2Mana() {
    MoveDeckTop(FunctionInstance::mana);
}

void UI::Shuffle() {
    FunctionInstance::deck->Shuffle();
}

// The three lists need no more than the card list dialog.
void UI::DisplayGlaveyard() {
    FunctionInstance::cardTable->DisplayAll(FunctionInstance::graveyard);
}

void UI::DisplayDeck() {
    FunctionInstance::cardTable->DisplayAll(FunctionInstance::deck);
}

void UI::DisplayObject() {
    if (!targetCard || !targetCard->current)
        return;
    // Stays set after the list opens, so that the move that follows takes the picked card alone;
    // EndMove clears it.
    selectSingle = true;
    FunctionInstance::cardTable->DisplayAll(targetCard->current);
}

void UI::UntapCreature() {
    FunctionInstance::battle->AllUntap();
}

void UI::UntapMana() {
    FunctionInstance::mana->AllUntap();
}

// The shuffle comes after the move, so the graveyard's order does not survive in the deck. It runs
// for an empty graveyard too, so a press still reorders the deck.
void UI::Grave2Deck() {
    Reset::Moeve2Deck(FunctionInstance::graveyard);
    FunctionInstance::deck->Shuffle();
}

void UI::MoveTarget(Zone* destination) {
    if (!targetCard)
        return;
    if (targetCard->current)
        targetCard->current->Move(targetCard, destination);
    // Reached even when the target card lies in no zone: nothing moves, but the list still closes.
    EndMove();
}

void UI::EndMove() {
    cardTable.SetActive(false);
    selectSingle = false;
}

void UI::Move2BZ() {
    MoveTarget(FunctionInstance::battle);
}

void UI::Move2MZ() {
    MoveTarget(FunctionInstance::mana);
}

void UI::Move2GZ() {
    MoveTarget(FunctionInstance::graveyard);
}

void UI::Move2HZ() {
    MoveTarget(FunctionInstance::hand);
}

void UI::Move2SZ() {
    MoveTarget(FunctionInstance::shieldZone);
}

// Move takes a zone but not an end of it, so the two deck buttons call the deck directly and then
// finish as MoveTarget does.
void UI::Move2DT() {
    if (!targetCard)
        return;
    FunctionInstance::deck->PutCardTop(targetCard);
    EndMove();
}

void UI::Move2DB() {
    if (!targetCard)
        return;
    FunctionInstance::deck->PutCardBottom(targetCard);
    EndMove();
}

void UI::Seal() {
    FunctionInstance::overlay->Seal();
}

void UI::CombineCard() {
    if (!targetCard || !FunctionInstance::combine)
        return;
    // Raised only after both checks, so a press that starts nothing leaves the covers as they
    // were.
    SetCover(true, true);
    FunctionInstance::combine->CombineCard(targetCard);
}

void UI::Awake() {
    // The cast gives null for a missing target card as well as for a card of another type, so one
    // test covers both.
    if (auto* multiFace = dynamic_cast<HyperdimensionCard*>(targetCard))
        multiFace->Awake();
}

void UI::OpenSpecial() {
    special.SetActive(true);
    SetCover(true, true);
}

// Single-pick mode stays as it is, so a card picked from a pile's list goes alone.
void UI::OverlayS() {
    if (!targetCard || targetCard->IsMultiFace())
        return;
    SetCover(true, true);
    FunctionInstance::overlay->OverlayShield(targetCard);
    cardTable.SetActive(false);
}

// Takes a multi-face card too, which OverlayS turns away. It also hides the list without EndMove,
// so selectSingle keeps its value.
void UI::OverlayC() {
    if (!targetCard)
        return;
    SetCover(true, true);
    FunctionInstance::overlay->OverlayCreature(targetCard);
    cardTable.SetActive(false);
}

// The special commands deal with a missing target card themselves.
void UI::Evo() {
    // The covers stay up while cards are picked. The command's callback lowers them on Select,
    // except without a target card, when CloseSpecial has to.
    SetCover(true, true);
    FunctionInstance::specialCommand->Evolution();
}

void UI::ManaEvo() {
    SetCover(true, true);
    FunctionInstance::specialCommand->Evolution(FunctionInstance::mana);
}

void UI::GraveEvo() {
    SetCover(true, true);
    FunctionInstance::specialCommand->Evolution(FunctionInstance::graveyard);
}

void UI::HandEvo() {
    SetCover(true, true);
    FunctionInstance::specialCommand->Evolution(FunctionInstance::hand);
}

void UI::Mugetu() {
    SetCover(true, true);
    FunctionInstance::specialCommand->MugetuNoMon();
}

// The way out of the special panel without pressing Select. The list is shut through the card
// table's own Close here, where EndMove only hides its root.
void UI::CloseSpecial() {
    special.SetActive(false);
    FunctionInstance::cardTable->Close();
    SetCover(false, false);
}
