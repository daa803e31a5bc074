#pragma once

class Deck;
class Hand;
class Mana;
class Graveyard;
class Battle;
class ShieldZone;
class Forbidden;
class UI;
class ResourceManager;
class Overlay;
class Combine;
class CardTable;
class Hyperdimension;
class SpecialCommand;
class TableSelection;
class Zone;

// The registry of the single objects of the running play table. The slots only point:
// MainProcess owns the objects and empties every slot when the play table goes, so no
// slot outlives what it names. A slot is empty while its object is not made.
class FunctionInstance {
public:
    FunctionInstance() = delete;

    static inline Deck* deck = nullptr;
    static inline Hand* hand = nullptr;
    static inline Mana* mana = nullptr;
    static inline Graveyard* graveyard = nullptr;
    static inline Battle* battle = nullptr;
    static inline ShieldZone* shieldZone = nullptr;
    static inline Forbidden* forbidden = nullptr;
    static inline UI* ui = nullptr;
    static inline ResourceManager* resourceManager = nullptr;
    static inline Overlay* overlay = nullptr;
    static inline Combine* combine = nullptr;
    static inline CardTable* cardTable = nullptr;
    static inline Hyperdimension* hyperdimension = nullptr;
    static inline SpecialCommand* specialCommand = nullptr;

    // Three of the objects above again, as what the layers below their own know them by:
    // the selection state is the ui, the two zones are the battle zone and the
    // hyperdimension zone. They are set and emptied with those slots.
    static inline TableSelection* selection = nullptr;
    static inline Zone* battleZone = nullptr;
    static inline Zone* hyperdimensionZone = nullptr;

    static void Clear();
};
