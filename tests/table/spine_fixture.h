#pragma once

#include "platform/engine.h"
#include "platform/headless_services.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector3D>
#include <gtest/gtest.h>

class Card;
class Zone;

namespace spine {

// A play table as the app builds it: headless services on a temporary data folder with a
// fixed seed, the engine on the real assets and the real play screen. Settings are
// cleared when it is made and when it goes, so no table sees another's.
class SpineTable {
public:
    explicit SpineTable(quint32 seed = 7);
    ~SpineTable();
    SpineTable(const SpineTable&) = delete;
    SpineTable& operator=(const SpineTable&) = delete;

    // The file's full path in the deck folder.
    QString WriteDeck(const QByteArray& content, const QString& name = QStringLiteral("test"));
    // Writes the deck, sets the settings as the menu does and opens the play table.
    void Open(const QByteArray& deckContent, int handNum, int shieldNum);
    // Opens the play table with the settings as they are.
    void OpenScreen();
    void Frames(int count);

    platform::Engine& engine() { return engine_; }
    const QString& dataDir() const { return dataDir_; }

private:
    QTemporaryDir folder_;
    QString dataDir_;
    platform::HeadlessServices services_;
    platform::Engine engine_;
};

// A gtest fixture around one table.
class SpineTest : public ::testing::Test {
protected:
    SpineTable table;
};

// "False\nFalse\n" and count card lines "Card 1,<colour>,1" ... with distinct names.
QByteArray NumberedDeck(int count, qint32 color = 8);
QStringList Names(const QList<Card*>& cards);
// The world directions of a card's face (its local -z) and top edge (its local +y).
QVector3D Facing(const Card& card);
QVector3D Top(const Card& card);
QVector3D LocalPosition(const Card& card);
bool LabelShown(const Card& card);
// Takes the deck's top card into the zone through the deck's own Move.
void DrawInto(Zone* zone, int count = 1);

// Vectors equal to 4 decimals, as the dump gives them.
::testing::AssertionResult Near(const QVector3D& actual, const QVector3D& expected);

} // namespace spine
