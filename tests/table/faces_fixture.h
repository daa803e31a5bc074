#pragma once

#include "spine_fixture.h"

#include <QByteArray>
#include <QString>

class Card;
class HyperdimensionCard;

namespace platform {
class Node;
}

namespace faces {

// The two header lines, then the lines as given.
QByteArray DeckFile(const QByteArray& lines, bool star = false, bool pulse = false);
// Card i of the hyperdimension zone, as the multi-face card it must be.
HyperdimensionCard* MultiFace(int index);
// The face object a touch reaches: the first "CardFace" below the card whose every node
// on the way is active.
platform::Node* ShownFace(const Card& card);
// Two touches on the shown face one frame apart, each followed by its frame, as a player's
// double touch.
void DoubleTouch(spine::SpineTable& table, const Card& card);
// The nodes of the running screen named name, anywhere in the scene.
int NodesNamed(const QString& name);

} // namespace faces
