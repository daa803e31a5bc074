#pragma once

#include "platform/ui_ref.h"

#include <QList>

class Card;
class Zone;

// The play table's controls and the selection state every action works on.
class UI {
public:
    // Finds the screen's covers, panels and label container and wires the 32 buttons.
    void UiSetting();
    // Shows or hides the cover over the move buttons and the one over the other buttons.
    void SetCover(bool move, bool other);

    // The card last touched or picked; it does not own the card. A card that is
    // destroyed while it is the target empties this, so it never dangles.
    Card* targetCard = nullptr;
    // Filled by the card list just before a selection callback and emptied after it.
    QList<Card*> targetCardList;
    // A move out of a pile or a shield takes the one card alone.
    static inline bool selectSingle = false;
    static inline platform::UiRef otherCover;
    static inline platform::UiRef moveCover;
    // Every card's name label hangs under it.
    static inline platform::UiRef cardName;
    static inline platform::UiRef special;

private:
    using Handler = void (UI::*)();
    struct Wiring {
        const char* path;
        Handler handler;
    };
    static const Wiring buttons[];

    void AttachButtons();

    void ResetTable();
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
