#pragma once

#include <QtGlobal>
#include <functional>

class Zone;

// The opening deal and the way back to it.
class Reset {
public:
    Reset() = delete;

    static void SetStartingStatus();
    // The same deal, from the deck in its file order shuffled from the seed: whatever the
    // table went through, the same seed deals the same opening again.
    static void SetStartingStatus(quint32 seed);
    static void ResetCard();
    // Every card back, then the opening of the seed.
    static void ResetCard(quint32 seed);
    // Every card of zone into the deck, from index 0 up, through the zone's own Move.
    static void Moeve2Deck(Zone* zone);

private:
    static void StartingStatus(const std::function<void()>& shuffle);
    static void ReturnEveryCard();
    static void Deal(int count, Zone* destination);
};
