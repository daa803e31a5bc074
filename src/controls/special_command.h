#pragma once

class Card;
class Creature;
class Zone;

// The commands that gather several cards under the target card's creature pile in one
// step. Each opens the multi-select card list; its callback runs on Select and ends the
// command by lowering the covers and the special panel.
class SpecialCommand {
public:
    // From the creature piles: every card of each picked pile.
    void Evolution();
    // From the cards of the one zone.
    void Evolution(Zone* zone);
    // The gate command: from the cards of every creature pile and of the graveyard.
    void MugetuNoMon();

private:
    // The callbacks read the target card when Select is pressed, so each command passes the
    // same function every time.
    static void CreatureEvolutionSelected();
    static void ZoneEvolutionSelected();
    static void MugetuNoMonSelected();

    // The target card's pile, into which a card from elsewhere goes first. Null without a
    // target card (nothing changes) or when its zone keeps it out of the battle zone
    // (the command ends).
    static Creature* TargetPile();
    static void PutUnder(Card* card, Creature* pile);
    // Five or seven cards: all but the top one set out in a ring around it.
    static void RingLayout(Creature* pile);
    static void End();
};
