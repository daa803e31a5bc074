#pragma once

#include "platform/material.h"
#include "platform/node.h"
#include "platform/node_ref.h"

#include <QString>
#include <QVector3D>
#include <memory>
#include <vector>

class CardUI;
class Zone;

// One physical card: its name and colours, its state on the table, the zone whose list
// holds it and the scene node that draws it. The object that made a card owns it; the
// node belongs to the scene.
class Card : private platform::Node::Watcher {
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

    // Counts the changes of every card's node and label (its place, its showing, which the
    // label tells through the node): a card whose changedAt() is not above a count read
    // before has had neither changed since, so what was read off them then holds. The card's
    // flags and its zone's list are not counted.
    static quint64 changes() { return changes_; }
    quint64 changedAt() const { return changedAt_; }
    // The cards whose selection ring is shown, in the order they were selected.
    static const std::vector<Card*>& selectedCards() { return selectedCards_; }

private:
    static inline quint64 changes_ = 0;
    // First, beside the flags read with it for every card at every step.
    quint64 changedAt_ = ++changes_;

public:
    bool isTapped = false;
    bool isFlipped = false;
    qint32 color = 0;
    Zone* current = nullptr;
    platform::NodeRef cardObject;
    QString name;

protected:
    void AttachLabel();

private:
    void AttachBackAndSelection();
    void NodeChanged() override { changedAt_ = ++changes_; }

    static inline std::vector<Card*> selectedCards_;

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
