#include "platform/text.h"
#include "platform/ui_element.h"
#include "window_fixture.h"

#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QRectF>

namespace {

// The deck's card list in the real window: the rows it shows get their items in the frame
// it opens, the rest of its band (a view's height around the view) in the idle frames after,
// or at once when the list scrolls first.
class CardListBandTest : public WindowFixture {
protected:
    static constexpr int kCards = 300;
    static constexpr const char* kParts[] = {"", "Image", "Image/Label", "Image/Toggle"};

    void SetUp() override {
        WindowFixture::SetUp();
        WriteDeck(NumberedDeck(kCards));
        Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
        Run(QStringLiteral("click OK\nwait 0.5\n"));
    }

    platform::UiElement* Content() {
        return engine_->ui().Find(QStringLiteral("CardTable/ScrollView/Viewport/Content"));
    }
    QQuickItem* View() {
        return shell_->uiMirror().ItemFor(
            engine_->ui().Find(QStringLiteral("CardTable/ScrollView/Viewport")));
    }
    // Whether every part of the row has its item, and the label's shows the card's name.
    bool HasItems(int row) {
        platform::UiElement* element = Content()->child(row);
        for (const char* part : kParts) {
            platform::UiElement* target = *part ? element->Find(QLatin1String(part)) : element;
            if (!target || !shell_->uiMirror().ItemFor(target))
                return false;
        }
        const platform::UiElement* label = element->Find(QStringLiteral("Image/Label"));
        return shell_->uiMirror().ItemFor(label)->property("text").toString() ==
               label->text()->text();
    }
    // The row's stretch from the content's top, against the view's from scrolled by
    // `views` of its heights (0: the view itself).
    bool Within(int row, double viewsAround) {
        const QRectF content = Content()->Rect();
        const QRectF rect = Content()->child(row)->Rect();
        const qreal fromTop = content.bottom() - rect.bottom();
        const qreal top = View()->property("contentY").toReal();
        const qreal height = View()->height();
        return fromTop + rect.height() >= top - viewsAround * height &&
               fromTop <= top + (1 + viewsAround) * height;
    }
};

TEST_F(CardListBandTest, TheShownRowsHaveItemsAtOnceAndTheRestOfTheBandOnceIdle) {
    Run(QStringLiteral("click OtherButton/DisplayDeck\n"));
    ASSERT_GT(Content()->childCount(), 200);
    ASSERT_TRUE(View());
    int shown = 0, waiting = 0;
    for (int row = 0; row < Content()->childCount(); ++row) {
        if (Within(row, 0)) {
            ++shown;
            EXPECT_TRUE(HasItems(row)) << "row " << row;
        } else if (Within(row, 1) && !HasItems(row)) {
            ++waiting;
        }
    }
    EXPECT_GT(shown, 5);
    EXPECT_GT(waiting, 0);
    const QRect list = View()->mapRectToScene(View()->boundingRect()).toAlignedRect();
    const QImage opened = Grab();
    KeepScreenshot(opened, QStringLiteral("card-list-opened"));

    // Each idle frame gives items for a few milliseconds: a second of them is ample even in
    // a sanitizer's build.
    Run(QStringLiteral("frame 60\n"));
    int band = 0;
    for (int row = 0; row < Content()->childCount(); ++row) {
        const bool within = Within(row, 1);
        band += within ? 1 : 0;
        EXPECT_EQ(HasItems(row), within) << "row " << row;
    }
    EXPECT_GT(band, shown);
    // What the list shows is the same: only rows out of its view got items.
    const QImage filled = Grab();
    KeepScreenshot(filled, QStringLiteral("card-list-band-filled"));
    EXPECT_TRUE(opened.copy(list) == filled.copy(list));
    EXPECT_LT(band, Content()->childCount() / 2);
}

// A scroll before the idle frames came: its sync gives the whole band at the new place its
// items, as a scroll of a list long open does.
TEST_F(CardListBandTest, AScrollRightAfterOpeningGivesTheWholeBandItsItems) {
    Run(QStringLiteral("click OtherButton/DisplayDeck\nscroll CardTable/ScrollView 700\n"));
    ASSERT_TRUE(View());
    ASSERT_EQ(View()->property("contentY").toReal(), 700);
    int band = 0;
    for (int row = 0; row < Content()->childCount(); ++row) {
        const bool within = Within(row, 1);
        band += within ? 1 : 0;
        EXPECT_EQ(HasItems(row), within) << "row " << row;
    }
    EXPECT_GT(band, 0);
}

// Closed before the idle frames came, then opened again: the rows keep the items they had
// while hidden, and the band is filled once the list shows again.
TEST_F(CardListBandTest, AListClosedBeforeItsBandIsFilledFillsItOnceShownAgain) {
    Run(QStringLiteral("click OtherButton/DisplayDeck\nclick CardTable/Close\nframe 60\n"
                       "click OtherButton/DisplayDeck\nframe 60\n"));
    ASSERT_TRUE(View());
    for (int row = 0; row < Content()->childCount(); ++row)
        EXPECT_EQ(HasItems(row), Within(row, 1)) << "row " << row;
}

} // namespace
