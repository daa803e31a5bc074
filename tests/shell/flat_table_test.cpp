#include "platform/camera.h"
#include "platform/node.h"
#include "script/card_path.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/table_card_resolver.h"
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

// How far two pictures of one table lie apart, channel by channel.
struct Difference {
    qsizetype off = 0; // pixels off by more than a few levels
    qsizetype far = 0; // by more than a fifth of the range
    int worst = 0;
    QImage where; // white where off
};

// Pixels where either picture changes sharply (the edges of cards, the strokes of their
// texts) are left out: smoothing there differs between the two drawings by design.
Difference Compare(const QImage& a, const QImage& b) {
    const auto sharp = [](const QImage& image, int x, int y) {
        const QRgb centre = image.pixel(x, y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const QRgb next = image.pixel(x + dx, y + dy);
            if (std::abs(qGray(next) - qGray(centre)) > 12)
                return true;
        }
        return false;
    };
    Difference difference;
    difference.where = QImage(a.size(), QImage::Format_Grayscale8);
    difference.where.fill(0);
    for (int y = 1; y + 1 < a.height(); ++y) {
        for (int x = 1; x + 1 < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d <= 3 || sharp(a, x, y) || sharp(b, x, y))
                continue;
            ++difference.off;
            difference.where.setPixel(x, y, d > 48 ? 255 : 128);
            difference.far += d > 48;
            difference.worst = std::max(difference.worst, d);
        }
    }
    return difference;
}

// A table dealt from a deck of every card look, shown while the 3D view is still being
// made: painted in 2D, faces and all, then handed to the 3D view once it is ready.
class FlatTableTest : public WindowFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void Deal() {
        WriteDeck(NumberedDeck(40));
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), GetParam());
        Run("click OK");
    }

    QString Name(const char* what) const {
        return QStringLiteral("flat-table-%1-%2x%3")
            .arg(QLatin1String(what))
            .arg(GetParam().width())
            .arg(GetParam().height());
    }

    // The picture, checked against the 3D view's and kept with the 3D view's beside it.
    void ExpectAsThreeDViewDraws(const QImage& flat, const QImage& drawn, const char* what) {
        KeepScreenshot(flat, Name(what));
        KeepScreenshot(drawn, Name(what) + QStringLiteral("-3d"));
        ASSERT_EQ(flat.size(), drawn.size());
        const Difference d = Compare(flat, drawn);
        KeepScreenshot(d.where, Name(what) + QStringLiteral("-off"));
        const qsizetype pixels = qsizetype(flat.width()) * flat.height();
        std::fprintf(stderr, "%s: %lld pixels off by more than 3, %lld by more than 48, worst %d\n",
                     what, qint64(d.off), qint64(d.far), d.worst);
        EXPECT_LT(d.off, pixels / 200) << what << ": off by more than 3 levels, worst " << d.worst;
        EXPECT_LT(d.far, pixels / 2000) << what << ": off by more than 48 levels";
    }

    QImage Shot() { return Grab().convertToFormat(QImage::Format_RGB32); }
};

TEST_P(FlatTableTest, TableShownEarlyIsPaintedAsTheThreeDViewDrawsIt) {
    Deal();
    ASSERT_FALSE(shell_->sceneReady());
    ASSERT_TRUE(shell_->showsFlat());
    const QImage flat = Shot();
    shell_->DrawFlatScenesIn3d(true);
    Frames(3);
    ASSERT_FALSE(shell_->showsFlat());
    ExpectAsThreeDViewDraws(flat, Shot(), "dealt");
}

// A touch on the flat table reaches the card under it, and the selection's glow is
// painted as the 3D view draws it.
TEST_P(FlatTableTest, TouchOnTheFlatTableSelectsTheCardDrawnThere) {
    Deal();
    ASSERT_TRUE(shell_->showsFlat());
    const platform::Node* face =
        script::TableCardResolver::Resolve(*script::CardPath::Parse(QStringLiteral("hand/2")));
    ASSERT_NE(face, nullptr);
    const QVector3D pixel =
        engine_->scene().mainCamera()->WorldToScreenPoint(face->worldPosition());
    const QPoint point(qRound(pixel.x()), shell_->window()->height() - qRound(pixel.y()));
    static QPointingDevice* device = QTest::createTouchDevice();
    QQuickWindow* window = shell_->window();
    QTest::touchEvent(window, device).press(0, point, window);
    QTest::touchEvent(window, device).release(0, point, window);
    QCoreApplication::processEvents();
    Frames(2);
    Run("dump");
    EXPECT_EQ(dump_["table"].toObject()["ui"].toObject()["targetCard"].toString(), "hand/2");
    ASSERT_TRUE(shell_->showsFlat());
    const QImage flat = Shot();
    shell_->DrawFlatScenesIn3d(true);
    Frames(3);
    ExpectAsThreeDViewDraws(flat, Shot(), "selected");
}

// Cards moved about (to the mana zone face up and turned, into the battle zone, tapped
// there, onto the graveyard) are painted as the 3D view draws them too.
TEST_P(FlatTableTest, PlayedTableIsPaintedAsTheThreeDViewDrawsIt) {
    Deal();
    Run("touch hand/0\nclick MoveButton/Move2MZ\ntouch hand/0\nclick MoveButton/Move2BZ\n"
        "touch hand/0\nclick MoveButton/Move2BZ\ntouch creatures/1/0\ntouch creatures/1/0\n"
        "click OtherButton/Top2Graveyard\nclick OtherButton/Top2Mana\ndump");
    const QJsonObject table = dump_["table"].toObject();
    ASSERT_EQ(table["mana"].toArray().size(), 2);
    ASSERT_EQ(table["creatures"].toArray().size(), 2);
    ASSERT_EQ(table["graveyard"].toArray().size(), 1);
    // The buttons' press ripples fade out first; the shell's frames stand still meanwhile.
    QTest::qWait(1500);
    ASSERT_TRUE(shell_->showsFlat());
    const QImage flat = Shot();
    shell_->DrawFlatScenesIn3d(true);
    Frames(3);
    ExpectAsThreeDViewDraws(flat, Shot(), "played");
}

// Once the 3D view is ready it takes over, and what the player sees does not jump.
TEST_P(FlatTableTest, ThreeDViewTakesOverWithoutAJump) {
    Deal();
    ASSERT_TRUE(shell_->showsFlat());
    const QImage flat = Shot();
    for (int i = 0; i < 600 && !shell_->sceneReady(); ++i) {
        Frames(1);
        QTest::qWait(1);
    }
    ASSERT_TRUE(shell_->sceneReady());
    Frames(2);
    EXPECT_FALSE(shell_->showsFlat());
    ExpectAsThreeDViewDraws(flat, Shot(), "handed-over");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlatTableTest,
                         ::testing::Values(QSize(1280, 720), QSize(2340, 1080)),
                         [](const auto& info) {
                             return QStringLiteral("%1x%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

} // namespace
