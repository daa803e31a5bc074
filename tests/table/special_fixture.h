#pragma once

#include "play_fixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class Card;
class Zone;

namespace special {

// Each acts as a user on the element at path, in a frame of its own; fails the test when
// the element is missing or not shown.
void SetToggle(play::PlayTable& table, const QString& path, bool on);
void Choose(play::PlayTable& table, const QString& path, int index);
// Ticks the rows of the open card list whose cards are these, by clicks on their pictures.
void Tick(play::PlayTable& table, const QList<Card*>& cards);
// Touches the face the card shows, which for a multi-face card is not its first one.
void TouchShown(play::PlayTable& table, Card* card);

// The deck's top card moved into the zone; the card itself, wherever the zone put it.
Card* Deal(Zone* zone);
// Every card on the table but the forbidden zone's own, so a lost card shows.
int CardsOnTable();

bool CoversUp();
bool CoversDown();
bool OverlayOpen();
QStringList OverlayOptions();

} // namespace special
