#pragma once

#include "platform/node_ref.h"

#include <QList>
#include <QString>
#include <QVector3D>

namespace platform {
class Node;
}

class Card;

// The base of every card container of the table. All handling of cards goes through the
// five operations; each zone decides its own layout, orientation and double touch.
class Zone {
public:
    explicit Zone(platform::Node* node);
    virtual ~Zone() = default;
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

    // The caller has already taken the card out of its previous zone's list.
    virtual void AddCard(Card* card) = 0;
    // Leaves the card's current and its node's parent alone: the next add sets them.
    virtual void RemoveCard(Card* card) = 0;
    // Called on the card's current zone.
    virtual void Move(Card* card, Zone* destination) = 0;
    virtual void DisplayCard() = 0;
    // card may be null for callers that act on a whole pile.
    virtual void DoubleClick(Card* card) = 0;

    void AddCardBasic(Card* card, bool isBottom);
    void MoveBasic(Card* card, Zone* destination);

    platform::NodeRef zone;
    // Index 0 is the bottom of a pile or the first card of a row.
    QList<Card*> cards;
    QString zoneName;

protected:
    // Row grid: cardLimit cards a row, the first row centred on the zone node, every
    // further row stageDif further along z and starting where the first row starts.
    void SpreadCard();
    // Pile: card i at height i * CardThickness.
    void StackCard();
    // In world terms: the card's base orientation, then turn in the card's own frame.
    static void Orient(Card* card, const QVector3D& turn);

    static constexpr float CardWidth = 1.75f;
    static constexpr float CardHeight = 2.5f;
    static constexpr float CardThickness = 0.02f;

    qint32 cardLimit = 0;
    float Padding = 0;
    float stageDif = 0;

private:
    // A multi-face card put anywhere else goes to the hyperdimension zone instead.
    virtual bool HoldsMultiFaceCards() const { return false; }
};
