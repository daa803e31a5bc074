#pragma once

#include <QJsonArray>

namespace platform {
class Ui;
}

namespace script {

// The editor's list rows for the state dump, top to bottom: {kind: "card", name, color,
// num} or {kind: "hd", faces: three {name, color}, num}. Told apart as the deck file's
// writer tells them; other children of the list are left out.
class EditorRowsDump {
public:
    static QJsonArray Build(const platform::Ui& ui);
};

} // namespace script
