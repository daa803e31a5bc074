#include "window_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool Shows(const QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&name](const QQuickItem* child) { return Shows(child, name); });
}

struct Case {
    int screen;
    QSize size;
};

class FlatSceneTest : public WindowFixture, public ::testing::WithParamInterface<Case> {};

// The menu and the editor are painted in 2D from their 3D scenes: a felt, cards fanned
// above it, lit by the scene's light and the window's fill light. The 3D view drawing the
// same scene is the reference: the colours must match, and only the edges may differ.
TEST_P(FlatSceneTest, FlatScreensLookAsTheThreeDViewDrawsThem) {
    const auto [screen, size] = GetParam();
    {
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), size);
        engine_->LoadScreen(screen);
        Frames(3);
        const QImage flat = Grab().convertToFormat(QImage::Format_RGB32);
        shell_->DrawFlatScenesIn3d(true);
        Frames(3);
        ASSERT_TRUE(Shows(shell_->window()->contentItem(), QStringLiteral("view3d")));
        const QImage drawn = Grab().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(flat.size(), drawn.size());
        KeepScreenshot(
            flat, QStringLiteral("flat%1-%2x%3").arg(screen).arg(size.width()).arg(size.height()));
        KeepScreenshot(
            drawn,
            QStringLiteral("flat%1-%2x%3-3d").arg(screen).arg(size.width()).arg(size.height()));
        qsizetype off = 0, far = 0;
        int worst = 0;
        for (int y = 0; y < flat.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < flat.width(); ++x) {
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])),
                                        std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                off += d > 3;
                far += d > 48;
                worst = std::max(worst, d);
            }
        }
        const qsizetype pixels = qsizetype(flat.width()) * flat.height();
        std::fprintf(stderr, "%lld pixels off by more than 3, %lld by more than 48, worst %d\n",
                     qint64(off), qint64(far), worst);
        EXPECT_LT(off, pixels / 200) << "pixels off by more than 3 levels, worst " << worst;
        EXPECT_LT(far, pixels / 1000) << "pixels off by more than 48 levels";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlatSceneTest,
                         ::testing::Values(Case{0, {1280, 720}}, Case{0, {1080, 2340}},
                                           Case{1, {1280, 720}}, Case{1, {854, 480}}),
                         [](const auto& info) {
                             return QStringLiteral("screen%1_%2x%3")
                                 .arg(info.param.screen)
                                 .arg(info.param.size.width())
                                 .arg(info.param.size.height())
                                 .toStdString();
                         });

} // namespace

namespace {

class EarlyTableTest : public WindowFixture {
protected:
    // The table at 1280x720, shown after the menu had run `menuFrames` frames.
    QImage TableAfter(int menuFrames) {
        services_.reset();
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
        Frames(menuFrames);
        engine_->LoadScreen(2);
        Frames(3);
        return Grab().convertToFormat(QImage::Format_RGB32);
    }
};

// The table shown while the 3D view is still being made behind the menu (its compilation
// begun, nothing made) is the table shown once all of it is done.
TEST_F(EarlyTableTest, TableShownBeforeTheBackgroundWorkIsDoneIsWhole) {
    const QImage early = TableAfter(0);
    TearDown();
    SetUp();
    const QImage late = TableAfter(120);
    ASSERT_TRUE(shell_->sceneReady());
    KeepScreenshot(early, QStringLiteral("early-table"));
    ASSERT_EQ(early.size(), late.size());
    qsizetype off = 0;
    for (int y = 0; y < early.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(early.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(late.constScanLine(y));
        for (int x = 0; x < early.width(); ++x)
            off += std::abs(qGray(a[x]) - qGray(b[x])) > 8;
    }
    EXPECT_LT(off, qsizetype(early.width()) * early.height() / 500);
}

} // namespace
