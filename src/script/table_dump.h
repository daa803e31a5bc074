#pragma once

#include <QJsonArray>
#include <QJsonObject>

class Card;
class Zone;
namespace platform {
class Engine;
}

namespace script {

// The dump's "table" object, read from the running play table's registry. What the
// table does not have yet is there, empty.
class TableDump {
public:
    // Where the cards are drawn and how much of each shows (`screen`, `visible`) is what
    // costs; a check that compares tables step by step may leave it out.
    enum class Sight { Measured, Left };
    static QJsonObject Build(const platform::Engine& engine, Sight measure = Sight::Measured);

    static QJsonObject CardState(const Card& card);
    static QJsonArray Cards(const Zone* zone);

private:
    static QJsonArray Shields();
    static QJsonArray Creatures();
    static QJsonObject CardList();
    static QJsonObject Controls();
};

} // namespace script
