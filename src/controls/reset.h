#pragma once

class Zone;

// The opening deal and the way back to it.
class Reset {
public:
    Reset() = delete;

    static void SetStartingStatus();
    static void ResetCard();
    // Every card of zone into the deck, from index 0 up, through the zone's own Move.
    static void Moeve2Deck(Zone* zone);

private:
    static void Deal(int count, Zone* destination);
};
