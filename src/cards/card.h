#pragma once

#include "platform/material.h"
#include "platform/node_ref.h"

#include <QString>
#include <QVector3D>
#include <memory>

namespace platform {
class Node;
}

class CardUI;
class Zone;

// One physical card: its name and colours, its state on the table, the zone whose list
// holds it and the scene node that draws it. The object that made a card owns it; the
// node belongs to the scene.
class Card {
public:
    // An ordinary card; throws std::invalid_argument, before any node exists, when the
    // colour text is not a decimal whole number.
    Card(const QString& name, const QString& colorText);
    // The base part of a multi-face card: back and selection frame, no face, no label.
    Card();
    virtual ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    virtual bool IsMultiFace() const { return false; }

    void DisplayUI(bool display);
    void Selected(bool isSelected);
    bool selected() const;
    // (0, 90 if tapped, 180 if flipped).
    QVector3D GetEulerAngles() const;
    CardUI* cardUI() const;

    // Each returns a new node at the scene root, at its own origin and unturned.
    platform::Node* CreateCardFaceObject(std::shared_ptr<platform::Material> material);
    platform::Node* CreateCardBackObject();
    platform::Node* CreateCardSelctionObject();

    platform::NodeRef cardObject;
    QString name;
    qint32 color = 0;
    Zone* current = nullptr;
    bool isTapped = false;
    bool isFlipped = false;

protected:
    void AttachLabel();

private:
    void AttachBackAndSelection();

    static constexpr float Width = 0.875f;
    static constexpr float Height = 1.25f;
    static constexpr float Depth = 0.01f;
    static constexpr float Padding = 0.04f;

    platform::NodeRef selectionObject;
    // Whether the ring was last shown: only Selected() shows or hides it, and the ring goes
    // only with the card's node, so this is its activity while the handle holds it.
    bool selected_ = false;
    // The label component of cardObject's node, made with it and gone with it: read
    // without a search of the node's components while the node is there.
    CardUI* label_ = nullptr;
};
