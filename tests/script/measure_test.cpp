/*
 * Drives the play table headless through script commands and checks what the resulting dumps say
 * about positions on the screen. The fixture writes a small deck into a temporary directory, loads
 * screen 0 and keeps each dump the runner prints as parsed JSON. The tests run a script, pick
 * elements, cards or shields out of those dumps and compare rectangles, cover flags and error
 * messages. A dump's index in dumps_ follows the order of the dump commands.
 */
#include "table/table_behaviours.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_error.h"
#include "script/script_parser.h"
#include "script/script_runner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace script {
namespace {

// The play table with a real deck, driven headless as a script would.
class MeasureTest : public ::testing::Test {
protected:
    MeasureTest()
        : services_(dataDir_.path(), 3), engine_(services_, SOLOTABLE_TEST_ASSETS),
          driver_(engine_, services_), runner_(driver_) {
        RegisterTableBehaviours(engine_.behaviours());
        // QFile does not create missing directories, so Deck has to exist before the file is
        // opened.
        QDir(dataDir_.path()).mkpath("Deck");
        QFile deck(dataDir_.filePath("Deck/a.txt"));
        EXPECT_TRUE(deck.open(QIODevice::WriteOnly));
        deck.write("False\nFalse\nFire Bird,8,20\nAqua Knight,2,20\n");
        deck.close();
        // Dumps pile up across several Run calls in one test, which is why a test that runs more
        // than one script reads the newest through last().
        runner_.SetStandardOutput([this](const QByteArray& json) {
            dumps_.append(QJsonDocument::fromJson(json).object());
        });
        engine_.LoadScreen(0);
        driver_.RunFrame(ScriptRunner::kFrameSeconds);
    }

    void Run(const QString& script) { runner_.Run(ScriptParser::Parse(script)); }
    // Turns a ScriptError into its message and a script that finishes into a fixed text, so both
    // outcomes can be compared as strings. Other exceptions pass through.
    QString Failure(const QString& script) {
        try {
            Run(script);
        } catch (const ScriptError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }
    // A path that is not in the dump gives an empty object, whose rect then reads as an empty
    // array and whose covered reads as false.
    static QJsonObject ElementAt(const QJsonObject& dump, const QString& path) {
        for (const QJsonValue& element : dump["elements"].toArray())
            if (element.toObject()["path"].toString() == path)
                return element.toObject();
        return {};
    }

    // The order of declaration matters: the services take the directory's path, the engine takes
    // the services, and the driver and runner build on those. Destruction runs in reverse, so the
    // directory goes last of these.
    QTemporaryDir dataDir_;
    platform::HeadlessServices services_;
    platform::Engine engine_;
    HeadlessDriver driver_;
    ScriptRunner runner_;
    QList<QJsonObject> dumps_;
};

TEST_F(MeasureTest, ATouchOnACardUnderADialogFailsLikeAFingerWould) {
    Run("click OK\nclick OtherButton/DisplayDeck\ndump");
    ASSERT_EQ(dumps_.size(), 1);
    ASSERT_TRUE(dumps_[0]["table"].toObject()["cardTable"].toObject()["open"].toBool());
    // Some hand card lies under the open list; the first one that does must be refused.
    int covered = -1;
    const QJsonArray hand = dumps_[0]["table"].toObject()["hand"].toArray();
    const QJsonArray list = ElementAt(dumps_[0], "CardTable")["rect"].toArray();
    const QRectF panel(list[0].toDouble(), list[1].toDouble(), list[2].toDouble(),
                       list[3].toDouble());
    // The search ends at the first match: if the centres of cards 0 and 1 lie outside the panel
    // and that of card 2 inside, covered becomes 2 and the line below reads "touch hand/2".
    for (int i = 0; i < hand.size() && covered < 0; ++i) {
        const QJsonArray s = hand[i].toObject()["screen"].toArray();
        const QRectF card(s[0].toDouble(), s[1].toDouble(), s[2].toDouble(), s[3].toDouble());
        if (panel.contains(card.center()))
            covered = i;
    }
    ASSERT_GE(covered, 0) << "no hand card under the card list";
    EXPECT_LT(hand[covered].toObject()["visible"].toDouble(), 0.5);
    const QString line = QStringLiteral("touch hand/%1").arg(covered);
    EXPECT_EQ(Failure(line),
              QStringLiteral("line 1: the card hand/%1 is covered by CardTable").arg(covered));
    Run("click CardTable/Close");
    // With the list closed the very same line has to pass, and the dump after it shows that the
    // touch took effect rather than merely raising no error.
    EXPECT_EQ(Failure(line + "\ndump"), "(no error)");
    EXPECT_EQ(dumps_.last()["table"].toObject()["ui"].toObject()["targetCard"].toString(),
              QStringLiteral("hand/%1").arg(covered));
}

TEST_F(MeasureTest, ResizeChangesTheWindowAndEveryRectangleFollows) {
    Run("click OK\ndump\nresize 1080x2340\ndump");
    ASSERT_EQ(dumps_.size(), 2);
    EXPECT_EQ(dumps_[0]["window"].toObject()["size"], QJsonValue(QJsonArray{1280, 720}));
    EXPECT_EQ(dumps_[1]["window"].toObject()["size"], QJsonValue(QJsonArray{1080, 2340}));
    EXPECT_EQ(dumps_[1]["window"].toObject()["dpi"].toDouble(), 96);
    const QJsonArray before = ElementAt(dumps_[0], "Reset")["rect"].toArray();
    const QJsonArray after = ElementAt(dumps_[1], "Reset")["rect"].toArray();
    ASSERT_EQ(after.size(), 4);
    EXPECT_NE(before, after);
    // Reset stays in the window's top left corner, whatever its shape.
    EXPECT_LT(after[0].toDouble(), 100);
    // Here y grows upwards from the bottom edge, so y plus height is the element's top edge and
    // has to lie near the window height of 2340.
    EXPECT_NEAR(after[1].toDouble() + after[3].toDouble(), 2340, 100);
    EXPECT_FALSE(ElementAt(dumps_[1], "Reset")["covered"].toBool());
    const QJsonArray view = dumps_[1]["table"].toObject()["view"].toArray();
    ASSERT_EQ(view.size(), 4);
    EXPECT_GT(view[2].toDouble() * view[3].toDouble(), 0);
}

// After a rotation every shield's number still stands just in front of its shield.
TEST_F(MeasureTest, ShieldNumbersFollowTheirShieldsWhenTheWindowTurns) {
    Run("click OK\ndump\nresize 1080x2340\ndump\nresize 2340x1080\ndump");
    ASSERT_EQ(dumps_.size(), 3);
    for (const QJsonObject& dump : dumps_) {
        const QJsonArray shields = dump["table"].toObject()["shields"].toArray();
        ASSERT_EQ(shields.size(), 5);
        for (const QJsonValue& value : shields) {
            const QJsonObject shield = value.toObject();
            const QJsonArray l = shield["label"].toObject()["rect"].toArray();
            const QJsonArray c = shield["cards"].toArray()[0].toObject()["screen"].toArray();
            // The label's centre is compared with the shield's first card. For a card with left
            // 100 and width 60 it may lie from 100 to 160; with bottom 200 and height 80 it has to
            // lie above 120 and below 240.
            const double labelX = l[0].toDouble() + l[2].toDouble() / 2;
            const double labelY = l[1].toDouble() + l[3].toDouble() / 2;
            const double left = c[0].toDouble(), width = c[2].toDouble();
            const double bottom = c[1].toDouble(), height = c[3].toDouble();
            EXPECT_NEAR(labelX, left + width / 2, width / 2)
                << shield["name"].toString().toStdString();
            // In front of the shield: just below it on the screen, within a card's height.
            EXPECT_LT(labelY, bottom + height / 2);
            EXPECT_GT(labelY, bottom - height);
        }
    }
}

TEST_F(MeasureTest, ElementsUnderAnOpenPanelReadAsCovered) {
    Run("click OK\ndump\nclick OtherButton/DisplayDeck\ndump");
    ASSERT_EQ(dumps_.size(), 2);
    // The card list raises the cover over the buttons under it.
    EXPECT_FALSE(ElementAt(dumps_[0], "OtherButton/Shuffle")["covered"].toBool());
    EXPECT_TRUE(ElementAt(dumps_[1], "OtherButton/Shuffle")["covered"].toBool());
}

} // namespace
} // namespace script
