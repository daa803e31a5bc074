#pragma once

#include "battle/battle.h"
#include "play_fixture.h"

#include <QList>
#include <QString>
#include <QVector2D>
#include <QVector3D>

class Card;
class Creature;

namespace combine {

Battle* battle();
// The deck's top count cards onto the battle zone, each a pile of its own.
QList<Creature*> Summon(int count);
// The joining pile's first card joins the target pile, through the battle zone.
void Join(Creature* target, Creature* joining, const QVector2D& direction);
QVector3D LocalPosition(const Creature* pile);
QVector3D CorePosition(const Battle::CombinedCreature* unit);
// The unit's core node, or null once it is gone.
platform::Node* Core(const Battle::CombinedCreature* unit);
// A double touch on the card as a player gives it, and the wait that keeps the next touch
// from making another one.
void DoubleTouch(play::PlayTable& table, Card* card);

// Acts as a user on the element at path; fails the test when it cannot.
void SetToggle(const QString& path, bool on);
void Choose(const QString& path, int index);
// The options of the combine dialog's drop-down.
QStringList Options();
bool DialogOpen();
bool CoversUp();
bool CoversDown();

} // namespace combine
