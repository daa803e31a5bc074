#pragma once

#include "component.h"

#include <QHash>
#include <QString>
#include <functional>

namespace platform {

class Node;

// Makes the behaviours that screen files name ("MainMenu", "MainProcess", ...), so the
// platform can build screens without knowing the table's classes.
class BehaviourFactory {
public:
    using Maker = std::function<Behaviour*(Node*)>;

    void Register(const QString& type, Maker maker) { makers_.insert(type, std::move(maker)); }
    bool knows(const QString& type) const { return makers_.contains(type); }
    // Adds the behaviour to the node; nullptr for an unknown type.
    Behaviour* Make(const QString& type, Node* node) const;

private:
    QHash<QString, Maker> makers_;
};

} // namespace platform
