#pragma once

#include "spine_fixture.h"

#include <QString>
#include <QStringList>

class Card;
class Creature;
class Zone;

namespace platform {
class Node;
class UiElement;
} // namespace platform

namespace play {

// A play table driven as a user drives it: button presses and touches are posted as input
// and delivered by a frame of 1/60 s.
class PlayTable : public spine::SpineTable {
public:
    using spine::SpineTable::SpineTable;

    // Presses the button at path; fails the test when there is none.
    void Press(const QString& path);
    // Touches the face of the card.
    void Touch(Card* card);
    // Frames of 1/60 s for that long.
    void Wait(double seconds);
};

class PlayTest : public ::testing::Test {
protected:
    PlayTable table;
};

constexpr double Frame = 1.0 / 60;

// The card's face object, which takes its touches.
platform::Node* Face(const Card& card);
platform::UiElement* Element(const QString& path);
bool Shown(const QString& path);
// The deck's top card onto the battle zone, where it becomes a pile of its own.
Creature* Summon();
// The card taken out of the deck and put onto the pile, with the flags given.
Card* PutOnto(Creature* pile, bool flipped = false, bool tapped = false);
Creature* PileOf(const Card* card);
// Label texts of the card list's rows, in their order.
QStringList RowLabels();

} // namespace play
