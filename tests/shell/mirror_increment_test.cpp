#include "platform/material.h"
#include "platform/ui_element.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QStringList>
#include <functional>

namespace {

// The mirrors pass over what did not change since they last looked; what they show after a
// game's worth of changes must be what a mirror showing everything afresh shows.
class MirrorIncrementTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        WriteDeck(NumberedDeck(60));
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    }

    // The item of every shown element as it stands: place, drawing order, text, state. (A
    // hidden element keeps the item it had, where a mirror afresh makes none.)
    QStringList Items() {
        QStringList items;
        const std::function<void(const platform::UiElement*)> visit =
            [&](const platform::UiElement* element) {
                if (!element->activeSelf())
                    return;
                if (const QQuickItem* item = shell_->uiMirror().ItemFor(element)) {
                    const QRectF place = item->mapRectToScene(item->boundingRect());
                    items << QStringLiteral("%1 %2 %3 %4 %5 z%6 %7 %8 %9 %10")
                                 .arg(element->path())
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height())
                                 .arg(item->z())
                                 .arg(item->isVisible())
                                 .arg(item->isEnabled())
                                 .arg(item->property("checked").toBool())
                                 .arg(item->property("text").toString());
                }
                for (int i = 0; i < element->childCount(); ++i)
                    visit(element->child(i));
            };
        visit(engine_->ui().canvas());
        return items;
    }
};

// The window between the button columns, whose hover highlights fade in their own time.
QImage Table(const QImage& window) {
    return window.copy(180, 0, 840, window.height());
}

// The bounds of the pixels that differ, empty when none does.
QRect DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect bounds;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(MirrorIncrementTest, PassingOverUnchangedPartsShowsWhatShowingAllShows) {
    QString script = QStringLiteral("click OK\nwait 0.5\n");
    for (int i = 0; i < 6; ++i)
        script += QStringLiteral("click OtherButton/TurnStart\nclick OtherButton/TurnStart\n"
                                 "touch hand/0\nclick MoveButton/Move2MZ\ntouch mana/0\n"
                                 "click MoveButton/Move2BZ\ntouch hand/1\n"
                                 "click MoveButton/Move2GZ\n");
    script += QStringLiteral("click OtherButton/DisplayDeck\nwait 0.3\nclick CardTable/Sort\n"
                             "wait 0.3\nscroll CardTable/ScrollView 400\nwait 0.3\n"
                             "click CardTable/Close\ntouch creatures/0/0\n"
                             "click MoveButton/Move2HZ\nwait 1.5\n");
    Run(script);
    const QStringList incremental = Items();
    const QImage drawn = Table(Grab());
    ASSERT_GT(incremental.size(), 100);

    // A material changed in place has the scene mirror look at every node again; a new
    // empty node makes the scene's change that starts a sync.
    platform::Material("Standard").SetColor(Qt::white);
    engine_->scene().CreateNode(QStringLiteral("Nothing"));
    Run("wait 0.5");
    const QImage redrawn = Table(Grab());
    KeepScreenshot(drawn, QStringLiteral("mirror-incremental"));
    KeepScreenshot(redrawn, QStringLiteral("mirror-afresh"));
    EXPECT_EQ(DifferingPixels(drawn, redrawn), QRect());

    // Items made afresh (the pointer's hover would differ on them, so they are not drawn).
    shell_->uiMirror().Clear();
    Frames(2);
    const QStringList afresh = Items();
    EXPECT_EQ(incremental.size(), afresh.size());
    for (qsizetype i = 0; i < qMin(incremental.size(), afresh.size()); ++i)
        EXPECT_EQ(incremental[i].toStdString(), afresh[i].toStdString());
}

} // namespace
