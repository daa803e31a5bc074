/*
 * Builds a play table without a window, drives it frame by frame and gives the tests short ways to
 * write decks, draw cards and read a card's pose. The settings in ExecParameters are static and
 * outlive a table, so they are cleared at both ends of its life, and two tables alive at once
 * would share them. A test fills in the settings first and then opens the screen, because the deal
 * reads them.
 */
#include "spine_fixture.h"

#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "cards/zone.h"
#include "deckfile/exec_parameters.h"
#include "platform/node.h"
#include "table/table_behaviours.h"
#include "zones/deck.h"

#include <QDir>
#include <QFile>

namespace spine {

namespace {

void ClearSettings() {
    ExecParameters::shieldNum = 0;
    ExecParameters::handNum = 0;
    ExecParameters::deckFile.clear();
    ExecParameters::star = false;
    ExecParameters::pulse = false;
    ExecParameters::deckFolder.clear();
    ExecParameters::manaLimit = 0;
    ExecParameters::creautureLimit = 0;
    ExecParameters::seed.reset();
}

} // namespace

// The members are built in the order the class declares them: the folder, its path, the services
// using the path, the engine using the services. Reordering the declarations would hand on unbuilt
// members.
SpineTable::SpineTable(quint32 seed)
    : dataDir_(folder_.path()), services_(dataDir_, seed),
      engine_(services_, QStringLiteral(SOLOTABLE_TEST_ASSETS)) {
    ClearSettings();
    RegisterTableBehaviours(engine_.behaviours());
    QDir(dataDir_).mkpath(QStringLiteral("Deck"));
    // Set after ClearSettings, which would empty it again; WriteDeck builds its paths from it.
    ExecParameters::deckFolder = dataDir_ + QStringLiteral("/Deck");
}

SpineTable::~SpineTable() {
    ClearSettings();
}

QString SpineTable::WriteDeck(const QByteArray& content, const QString& name) {
    const QString path = ExecParameters::deckFolder + u'/' + name + QStringLiteral(".txt");
    QFile file(path);
    // A failed open marks the test as failed but does not stop it, so the path is returned either
    // way.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // The file is flushed and closed when it goes out of scope, so its content is on disk before
    // the caller loads it.
    file.write(content);
    return path;
}

void SpineTable::Open(const QByteArray& deckContent, int handNum, int shieldNum) {
    ExecParameters::deckFile = WriteDeck(deckContent);
    ExecParameters::handNum = handNum;
    ExecParameters::shieldNum = shieldNum;
    OpenScreen();
}

void SpineTable::OpenScreen() {
    engine_.LoadScreen(2);
    Frames(2);
}

void SpineTable::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame runs, so the frame sees the new time.
        services_.AdvanceClock(1.0 / 60);
        engine_.Frame(1.0f / 60);
    }
}

QByteArray NumberedDeck(int count, qint32 color) {
    // These flag lines are 12 characters long, and the seed tests cut off exactly that many to put
    // their own flags in front.
    QByteArray text = "False\nFalse\n";
    for (int i = 1; i <= count; ++i)
        text += "Card " + QByteArray::number(i) + ',' + QByteArray::number(color) + ",1\n";
    return text;
}

QStringList Names(const QList<Card*>& cards) {
    QStringList names;
    for (const Card* card : cards)
        names << card->name;
    return names;
}

QVector3D Facing(const Card& card) {
    return card.cardObject.get()->TransformDirection(QVector3D(0, 0, -1));
}

QVector3D Top(const Card& card) {
    return card.cardObject.get()->TransformDirection(QVector3D(0, 1, 0));
}

QVector3D LocalPosition(const Card& card) {
    return card.cardObject.get()->localPosition();
}

bool LabelShown(const Card& card) {
    const CardUI* label = card.cardUI();
    return label && label->shown();
}

void DrawInto(Zone* zone, int count) {
    Deck* deck = FunctionInstance::deck;
    // Stops without an error when the deck runs out, so a test that relies on the count has to
    // check the zone's size.
    for (int i = 0; i < count && !deck->cards.isEmpty(); ++i)
        deck->Move(deck->cards.last(), zone);
}

::testing::AssertionResult Near(const QVector3D& actual, const QVector3D& expected) {
    // Measures the length of the difference, so small errors on several axes add up.
    if ((actual - expected).length() < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") instead of ("
           << expected.x() << ", " << expected.y() << ", " << expected.z() << ")";
}

} // namespace spine
