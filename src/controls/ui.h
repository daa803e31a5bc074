#pragma once

#include "cards/table_selection.h"
#include "platform/ui_ref.h"

class Zone;

// The play table's controls: the selection state with the 32 buttons wired to it.
class UI : public TableSelection {
public:
    // Finds the screen's covers, panels and label container and wires the 32 buttons.
    void UiSetting();

private:
    using Handler = void (UI::*)();
    struct Wiring {
        const char* path;
        Handler handler;
    };
    static const Wiring buttons[];

    void AttachButtons();

    void ResetTable();
    // The game's first opening again, from its seed; nothing for a game without one.
    void Replay();
    void Return();
    void Edit();
    void TurnStart();
    void Top2Graveyard();
    void Top2Mana();
    void Shuffle();
    void DisplayGlaveyard();
    void DisplayDeck();
    void DisplayObject();
    void UntapCreature();
    void UntapMana();
    void Seal();
    void Grave2Deck();
    void CombineCard();
    void Awake();
    void OpenSpecial();
    void Move2BZ();
    void Move2MZ();
    void Move2GZ();
    void Move2HZ();
    void Move2SZ();
    void Move2DT();
    void Move2DB();
    void OverlayS();
    void OverlayC();
    void Evo();
    void ManaEvo();
    void GraveEvo();
    void HandEvo();
    void Mugetu();
    void CloseSpecial();

    // The target card through its zone's own Move; then the card list goes and
    // single-pick mode ends. Nothing at all without a target card.
    void MoveTarget(Zone* destination);
    void EndMove();
    // The deck's top card through the deck's Move; nothing when the deck is empty.
    static void MoveDeckTop(Zone* destination);

    // The card list dialog's root, which the move buttons hide.
    platform::UiRef cardTable;
};
