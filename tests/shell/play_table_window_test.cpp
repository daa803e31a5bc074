#include "platform/camera.h"
#include "platform/node.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/table_card_resolver.h"
#include "shell/card_texture_painter.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>

namespace {

// The play table in the real window, dealt from a small deck, driven as a player would.
class PlayTableWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        WriteDeck("False\nFalse\nFire Bird,8,20\nAqua Knight,2,20\n");
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
        Run("click OK");
    }

    QJsonObject Table() {
        Run("dump");
        return dump_["table"].toObject();
    }

    // Where a card's face centre is drawn, in window coordinates (origin top left).
    QPoint WindowPoint(const QString& cardPath) {
        const platform::Node* face =
            script::TableCardResolver::Resolve(*script::CardPath::Parse(cardPath));
        EXPECT_NE(face, nullptr) << cardPath.toStdString();
        const QVector3D pixel = engine_->scene().mainCamera()->WorldToScreenPoint(
            face ? face->worldPosition() : QVector3D());
        return QPoint(qRound(pixel.x()), shell_->window()->height() - qRound(pixel.y()));
    }

    // A finger down and up at a point of the window, then the frames a player waits.
    void TouchScreen(const QPoint& point) {
        static QPointingDevice* device = QTest::createTouchDevice();
        QQuickWindow* window = shell_->window();
        QTest::touchEvent(window, device).press(0, point, window);
        QTest::touchEvent(window, device).release(0, point, window);
        QCoreApplication::processEvents();
        Frames(2);
    }
};

TEST_F(PlayTableWindowTest, FaceDownCardsShowTheBacksMainColour) {
    const QImage back = CardTexturePainter::Paint(QStringLiteral("Texture/cardBack"));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(back.width() - 1, 0), QPoint(0, back.height() - 1),
          QPoint(back.width() - 1, back.height() - 1)})
        EXPECT_EQ(back.pixelColor(corner), CardTexturePainter::BackColour());
    // Drawn lit on the table, a shield reads as the back's colour, not as a black slab.
    Frames(3);
    const QImage shot = Grab();
    const QColor seen = shot.pixelColor(WindowPoint("shields/0/0"));
    EXPECT_GT(seen.blue(), 70) << seen.name().toStdString();
    EXPECT_GT(seen.blue(), seen.red() + 20) << seen.name().toStdString();
    KeepScreenshot(shot, "face-down-backs");
}

TEST_F(PlayTableWindowTest, TouchScreenSelectsTapsAndPresses) {
    TouchScreen(WindowPoint("hand/0"));
    EXPECT_EQ(Table()["ui"].toObject()["targetCard"].toString(), "hand/0");

    // A touch on a button presses it: the selected card goes to the mana zone.
    const QPointF button = engine_->ui().Find("MoveButton/Move2BZ")->ScreenRect().center();
    TouchScreen(QPoint(qRound(button.x()), shell_->window()->height() - qRound(button.y())));
    ASSERT_EQ(Table()["creatures"].toArray().size(), 1);

    // Two touches within 0.3 s on the creature tap it.
    const QPoint creature = WindowPoint("creatures/0/0");
    Run("wait 0.5");
    TouchScreen(creature);
    EXPECT_EQ(Table()["ui"].toObject()["targetCard"].toString(), "creatures/0/0");
    TouchScreen(creature);
    EXPECT_TRUE(Table()["creatures"].toArray()[0].toObject()["isTapped"].toBool());
}

} // namespace
