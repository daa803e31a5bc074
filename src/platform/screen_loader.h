#pragma once

#include "screen.h"

#include <QJsonObject>
#include <QString>
#include <memory>

namespace platform {

class BehaviourFactory;
class Resources;

// Builds a screen from its JSON file (docs/SCREENS.md gives the schema).
class ScreenLoader {
public:
    ScreenLoader(Resources& resources, const BehaviourFactory& behaviours);

    // assets/screens/screenN.json; an unreadable or malformed file throws
    // std::runtime_error naming the file.
    std::unique_ptr<Screen> Load(int index) const;
    std::unique_ptr<Screen> Build(int index, const QJsonObject& document) const;

private:
    void BuildNode(const QJsonObject& object, Scene& scene, Node* parent) const;

    Resources& resources_;
    const BehaviourFactory& behaviours_;
};

} // namespace platform
