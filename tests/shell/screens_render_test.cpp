#include "window_fixture.h"

#include <QQuickItem>

namespace {

struct Case {
    int screen;
    QSize size;
};

class ScreensRenderTest : public WindowFixture, public ::testing::WithParamInterface<Case> {};

// Each screen of the app comes up in the real window at a phone and a tablet size, without
// a single warning, and is kept as a picture for a person to look at.
TEST_P(ScreensRenderTest, RendersWithoutWarnings) {
    const auto [screen, size] = GetParam();
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), size);
    engine_->LoadScreen(screen);
    Frames(5);
    const QImage image = Grab();
    ASSERT_EQ(image.size(), size);
    KeepScreenshot(
        image, QStringLiteral("screen%1-%2x%3").arg(screen).arg(size.width()).arg(size.height()));

    // Every shown element that takes touches is drawn and at least 48 units in both sides.
    const platform::Ui& ui = engine_->ui();
    std::function<void(platform::UiElement*)> check = [&](platform::UiElement* element) {
        if (!element->activeSelf())
            return;
        if (element->takesTouches() && !element->image()) {
            SCOPED_TRACE(element->path().toStdString());
            EXPECT_NE(shell_->uiMirror().ItemFor(element), nullptr);
            EXPECT_GE(element->Rect().height(), 48 - 0.01);
            EXPECT_GE(element->Rect().width(), 48 - 0.01);
        }
        for (int i = 0; i < element->childCount(); ++i)
            check(element->child(i));
    };
    check(ui.canvas());
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreensRenderTest,
                         ::testing::Values(Case{0, {1280, 720}}, Case{0, {2560, 1600}},
                                           Case{1, {1280, 720}}, Case{1, {2560, 1600}},
                                           Case{2, {1280, 720}}, Case{2, {2560, 1600}}),
                         [](const auto& info) {
                             return QStringLiteral("screen%1_%2x%3")
                                 .arg(info.param.screen)
                                 .arg(info.param.size.width())
                                 .arg(info.param.size.height())
                                 .toStdString();
                         });

} // namespace
