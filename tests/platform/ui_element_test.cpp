/*
 * Checks the UI tree: how rects follow from anchors, pivot, position and size, and how the tree is
 * reordered, searched, destroyed and touched. Coordinates start at the lower left with y upwards;
 * Rect() is in canvas units, ScreenRect() and touches are in pixels, and the canvas scale leads
 * from one to the other. Destruction waits for ProcessDestroyQueue, so tests hold UiRefs to see
 * what is left. Version counters are read before and after a change to see which elements it marks
 * as changed.
 */
#include "platform/button.h"
#include "platform/image.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using platform::Ui;
using platform::UiElement;
using platform::UiRef;

namespace {

// Compares each of the four numbers with a tolerance of 0.001, as the rects come out of
// floating-point sums. On failure it prints both rects, which a bare true or false would not.
testing::AssertionResult Near(const QRectF& actual, const QRectF& expected) {
    const bool near = qAbs(actual.x() - expected.x()) < 1e-3 &&
                      qAbs(actual.y() - expected.y()) < 1e-3 &&
                      qAbs(actual.width() - expected.width()) < 1e-3 &&
                      qAbs(actual.height() - expected.height()) < 1e-3;
    if (near)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << " x "
           << actual.height() << ") instead of (" << expected.x() << ", " << expected.y() << ", "
           << expected.width() << " x " << expected.height() << ")";
}

// The pivot is a fraction of the element's size counted from its lower left corner, so this is the
// pixel on which the pivot lies.
QPointF PivotPoint(const UiElement& element) {
    const QRectF rect = element.ScreenRect();
    return QPointF(rect.x() + element.pivot().x() * rect.width(),
                   rect.y() + element.pivot().y() * rect.height());
}

// Sets everything a rect depends on besides the parent, so no default is left to play a part in
// the expected numbers.
void Place(UiElement& element, QPointF anchorMin, QPointF anchorMax, QPointF pivot,
           QPointF position, QSizeF size) {
    element.SetAnchors(anchorMin, anchorMax);
    element.SetPivot(pivot);
    element.SetAnchoredPosition(position);
    element.SetSizeDelta(size);
}

class UiElementTest : public testing::Test {
protected:
    Ui ui{QSizeF(1280, 720)};
    // Lower left corner at (100, 50), 400 x 200.
    UiElement* frame = ui.CreateElement("Frame", nullptr);

    void SetUp() override { Place(*frame, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}); }
};

struct RectCase {
    const char* name;
    QPointF anchorMin, anchorMax, pivot, position;
    QSizeF size;
    QRectF expected;
};

// The size is the anchor span plus the given size, and the pivot lands on its own fraction of the
// span plus the position. For the last case the frame spans 400 x 200 from (100, 50): the pivot is
// at 100 + 0.25 * 400 + 8 = 208 and 50 + 0.75 * 200 - 4 = 196. Going back a quarter of the width
// and three quarters of the height gives (108, 46).
TEST_F(UiElementTest, RectFollowsAnchorsPivotPositionAndSize) {
    const RectCase cases[] = {
        {"centred", {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {110, 70, 50, 60}},
        {"upper right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 60}, {440, 185, 50, 60}},
        {"stretched, shrunk", {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"top bar", {0, 1}, {1, 1}, {0, 1}, {5, -5}, {-10, 30}, {105, 215, 390, 30}},
        // The pivot picks the reference point inside the anchor span, not its corner.
        {"stretched, off-centre pivot",
         {0, 0},
         {1, 1},
         {0.25, 0.75},
         {8, -4},
         {0, 0},
         {108, 46, 400, 200}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiElement* element = ui.CreateElement(c.name, frame);
        Place(*element, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_TRUE(Near(element->Rect(), c.expected));
    }
}

// The scale is the smaller of width / 1280 and height / 720, and the canvas is the screen divided
// by it. At 2560 x 1600 the ratios are 2 and about 2.22, so the scale is 2 and the canvas 1280 x
// 800. The canvas is thus never smaller than the reference size on either axis.
TEST_F(UiElementTest, CanvasGrowsOnTheAxisTheScreenIsLongerOn) {
    struct Case {
        QSize screen;
        float scale;
        QRectF canvas;
    };
    const Case cases[] = {
        {{1280, 720}, 1, {0, 0, 1280, 720}},
        {{2560, 1600}, 2, {0, 0, 1280, 800}},
        {{1600, 720}, 1, {0, 0, 1600, 720}},
        {{640, 720}, 0.5, {0, 0, 1280, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        ui.SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(ui.scale(), c.scale);
        EXPECT_TRUE(Near(ui.canvas()->Rect(), c.canvas));
    }
}

// At scale 2 the canvas is 1280 x 800, so the upper right corner lies at (1280, 800) and the
// element starts at (1180, 750). In pixels each number doubles.
TEST_F(UiElementTest, ScreenRectIsTheRectInPixels) {
    UiElement* corner = ui.CreateElement("Corner", nullptr);
    Place(*corner, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
    ui.SetScreenSize({2560, 1600});
    EXPECT_TRUE(Near(corner->Rect(), {1180, 750, 100, 50}));
    EXPECT_TRUE(Near(corner->ScreenRect(), {2360, 1500, 200, 100}));
}

TEST_F(UiElementTest, SetScreenPositionPutsThePivotOnThePixel) {
    ui.SetScreenSize({2560, 1440});
    UiElement* label = ui.CreateElement("Label", frame);
    Place(*label, {0, 0}, {1, 0.5}, {0.5, 0}, {0, 0}, {-100, 20});
    label->SetScreenPosition({600, 400});
    EXPECT_EQ(PivotPoint(*label), QPointF(600, 400));
    // The scale is 2, so the pixel (600, 400) is (300, 200) on the canvas. The anchors span the
    // lower half of the frame, and the pivot's reference point on them is (300, 50), which leaves
    // a position of (0, 150).
    EXPECT_EQ(label->anchoredPosition(), QPointF(0, 150));

    // The same call through a handle must reach the element too.
    UiRef ref = label->ref();
    ref.SetScreenPosition({700, 90});
    EXPECT_EQ(PivotPoint(*label), QPointF(700, 90));
}

// Anchors and pivot are kept, so the position and size have to be worked out anew for the other
// parent. The card is 360 x 140 units; stretched over a parent of 300 x 300 it needs a size of
// (60, -160) to stay that large.
TEST_F(UiElementTest, SetParentKeepingWorldKeepsTheScreenRect) {
    ui.SetScreenSize({2560, 1440});
    UiElement* other = ui.CreateElement("Other", nullptr);
    Place(*other, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {30, -20}, {300, 300});
    UiElement* card = ui.CreateElement("Card", frame);
    Place(*card, {0, 0}, {1, 1}, {0.2, 0.7}, {12, 8}, {-40, -60});
    const QRectF before = card->ScreenRect();

    card->SetParent(other, true);

    EXPECT_EQ(card->parent(), other);
    EXPECT_EQ(card->path(), "Other/Card");
    EXPECT_EQ(frame->childCount(), 0);
    EXPECT_TRUE(Near(card->ScreenRect(), before));
    EXPECT_EQ(card->anchorMin(), QPointF(0, 0));
    EXPECT_EQ(card->pivot(), QPointF(0.2, 0.7));
}

// The position (10, 10) is kept and now counts from Other's corner at (600, 300), so the card
// jumps to (610, 310).
TEST_F(UiElementTest, SetParentWithoutKeepingWorldKeepsTheValues) {
    UiElement* other = ui.CreateElement("Other", nullptr);
    Place(*other, {0, 0}, {0, 0}, {0, 0}, {600, 300}, {100, 100});
    UiElement* card = ui.CreateElement("Card", frame);
    Place(*card, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 30});

    card->SetParent(other, false);

    EXPECT_EQ(card->anchoredPosition(), QPointF(10, 10));
    EXPECT_EQ(card->sizeDelta(), QSizeF(20, 30));
    EXPECT_TRUE(Near(card->Rect(), {610, 310, 20, 30}));

    // A null parent stands for the canvas.
    card->SetParent(nullptr, false);
    EXPECT_EQ(card->parent(), ui.canvas());
}

// An element can go neither below its own child nor below itself; both calls leave the tree as it
// was.
TEST_F(UiElementTest, SetParentRefusesALoop) {
    UiElement* child = ui.CreateElement("Child", frame);
    frame->SetParent(child, false);
    frame->SetParent(frame, false);
    EXPECT_EQ(frame->parent(), ui.canvas());
    EXPECT_EQ(child->parent(), frame);
}

TEST_F(UiElementTest, SiblingIndexOrdersChildren) {
    UiElement* a = ui.CreateElement("A", frame);
    UiElement* b = ui.CreateElement("B", frame);
    UiElement* c = ui.CreateElement("C", frame);
    const auto order = [this] {
        QString names;
        for (int i = 0; i < frame->childCount(); ++i)
            names += frame->child(i)->name();
        return names;
    };
    // The index is the place in the list once the element has been moved, as the steps show: C set
    // to 1 in "ABC" gives "ACB". Values outside the list are clamped, so -3 means first and 99
    // means last.
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "BCA");
    a->SetSiblingIndex(0);
    EXPECT_EQ(order(), "ABC");
    c->SetSiblingIndex(1);
    EXPECT_EQ(order(), "ACB");
    b->SetSiblingIndex(-3);
    EXPECT_EQ(order(), "BAC");
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "ACB");
    EXPECT_EQ(c->siblingIndex(), 1);
}

// Each element knows its place among its siblings; every change of a list of children must
// leave each child's index at its place.
TEST(UiElementOrderTest, SiblingIndicesFollowEveryChangeOfTheList) {
    Ui ui;
    UiElement* list = ui.CreateElement("List", nullptr);
    UiElement* other = ui.CreateElement("Other", nullptr);
    std::vector<UiElement*> rows;
    // The vector keeps the order of creation while the list changes, so rows[1] is B throughout.
    for (QChar name : QStringLiteral("ABCDEFGH"))
        rows.push_back(ui.CreateElement(name, list));
    const auto order = [list] {
        QString names;
        for (int i = 0; i < list->childCount(); ++i)
            names += list->child(i)->name();
        return names;
    };
    // The steps build on each other, so each expected string starts from the one before. An
    // element that leaves and comes back is put last, not at its old place. The rows destroyed
    // here are not used by any later step, as their pointers are dead by then.
    const std::tuple<const char*, std::function<void()>, QString> steps[] = {
        {"to the end", [&] { rows[1]->SetAsLastSibling(); }, "ACDEFGHB"},
        {"to the front", [&] { rows[6]->SetSiblingIndex(0); }, "GACDEFHB"},
        {"put last",
         [&] {
             list->PutLast({rows[0], rows[3]});
         },
         "GCEFHBAD"},
        {"moved away", [&] { rows[4]->SetParent(other, false); }, "GCFHBAD"},
        {"moved back", [&] { rows[4]->SetParent(list, false); }, "GCFHBADE"},
        {"destroyed",
         [&] {
             rows[2]->Destroy();
             rows[7]->Destroy();
             rows[6]->Destroy();
             ui.ProcessDestroyQueue();
         },
         "FBADE"},
        {"added", [&] { ui.CreateElement("I", list); }, "FBADEI"},
    };
    for (const auto& [name, step, expected] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(order(), expected);
        // Checks the index of every child, not just the moved one, since a move shifts the places
        // of those in between.
        for (int i = 0; i < list->childCount(); ++i)
            EXPECT_EQ(list->child(i)->siblingIndex(), i);
        // "#1" counts from zero and so names the second child; a path resolved through an outdated
        // list would give another one.
        EXPECT_EQ(list->Find("#1"), list->child(1));
    }
}

// Each case: the children named by letter, in the order they are put last. The result must
// be what SetAsLastSibling on each in turn gives.
TEST(UiElementOrderTest, PutLastOrdersAsSetAsLastSiblingOnEachInTurn) {
    // Covers none, one, all reversed, all in the order they have, and repeats, where the last
    // mention decides: "BDB" gives ACEDB. The x stands for an element of another parent, which
    // must be passed over.
    const QStringList cases = {"", "A", "EDCBA", "ABCDE", "CA", "BDB", "EEAE", "DAx", "x"};
    for (const QString& moves : cases) {
        SCOPED_TRACE(moves.toStdString());
        Ui ui;
        UiElement* one = ui.CreateElement("One", nullptr);
        UiElement* other = ui.CreateElement("Other", nullptr);
        UiElement* stranger = ui.CreateElement("x", other);
        // Two parents with equal children: one gets the single call, the other the moves one by
        // one, which supplies the expected order.
        for (QChar name : QStringLiteral("ABCDE")) {
            ui.CreateElement(name, one);
            ui.CreateElement(name, other);
        }
        std::vector<UiElement*> put;
        for (QChar name : moves) {
            put.push_back(name == u'x' ? stranger : one->Find(name));
            // The stranger is left out of the moves made one by one, as it is a child of this very
            // list and would be moved in it.
            if (name != u'x')
                other->Find(name)->SetAsLastSibling();
        }
        const quint64 version = one->version();
        one->PutLast(put);
        QString got, expected;
        for (int i = 0; i < one->childCount(); ++i)
            got += one->child(i)->name();
        for (int i = 0; i < other->childCount(); ++i)
            if (other->child(i) != stranger)
                expected += other->child(i)->name();
        EXPECT_EQ(got, expected);
        // The version must move exactly when the order does, so putting the children last in the
        // order they already have counts as no change.
        EXPECT_EQ(one->version() != version, got != QStringLiteral("ABCDE"));
        EXPECT_EQ(stranger->parent(), other);
    }
}

// CardTable{Select, Panel{Select}}, DeckNum{W{Count}, U{Count}}, Select, Row{}, Row{Label}
class UiFindTest : public testing::Test {
protected:
    Ui ui;
    // Members are initialised in the order they are declared, so each parent is there before its
    // children. That order also fixes the numbers used in the paths: below the canvas, CardTable
    // is #0, DeckNum #1, Select #2 and the two Rows #3 and #4.
    UiElement* table = ui.CreateElement("CardTable", nullptr);
    UiElement* tableSelect = ui.CreateElement("Select", table);
    UiElement* panel = ui.CreateElement("Panel", table);
    UiElement* panelSelect = ui.CreateElement("Select", panel);
    UiElement* deckNum = ui.CreateElement("DeckNum", nullptr);
    UiElement* w = ui.CreateElement("W", deckNum);
    UiElement* wCount = ui.CreateElement("Count", w);
    UiElement* u = ui.CreateElement("U", deckNum);
    UiElement* uCount = ui.CreateElement("Count", u);
    UiElement* topSelect = ui.CreateElement("Select", nullptr);
    UiElement* emptyRow = ui.CreateElement("Row", nullptr);
    UiElement* row = ui.CreateElement("Row", nullptr);
    UiElement* rowLabel = ui.CreateElement("Label", row);
};

// A path may start anywhere in the tree, but from there each step must be a direct child:
// "U/Count" is found and "DeckNum/Count" is not. The search is depth first, so "Select" gives
// CardTable's before the top one. "Row/Label" must go on past the first Row, which has no
// children. The canvas itself is not part of a path.
TEST_F(UiFindTest, UiFindTakesTheFirstChainEndingInThePath) {
    const std::pair<const char*, UiElement*> cases[] = {
        {"Select", tableSelect},
        {"CardTable/Select", tableSelect},
        {"Panel/Select", panelSelect},
        {"CardTable/Panel/Select", panelSelect},
        {"DeckNum/W/Count", wCount},
        {"U/Count", uCount},
        {"Count", wCount},
        {"#1", deckNum},
        {"#2", topSelect},
        {"#1/#0/Count", wCount},
        {"DeckNum/#1/Count", uCount},
        {"#0/#1/#0", panelSelect},
        {"Row/Label", rowLabel},
        // A leading "#N" counts among the canvas's children only.
        {"#0/Count", nullptr},
        {"#9", nullptr},
        {"DeckNum/Count", nullptr},
        {"Canvas/CardTable", nullptr},
        {"Missing", nullptr},
        {"", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ui.Find(path), expected);
    }
}

// Here the path starts at the element's direct children and is not looked for further down, so
// "Count" from DeckNum gives null although Ui::Find would find one. "Row/Label" must still try the
// second Row when the first has no Label.
TEST_F(UiFindTest, ElementFindFollowsDirectChildren) {
    const std::tuple<UiElement*, const char*, UiElement*> cases[] = {
        {deckNum, "W/Count", wCount},
        {deckNum, "#1/Count", uCount},
        {deckNum, "#1", u},
        {table, "Panel/Select", panelSelect},
        {ui.canvas(), "Row/Label", rowLabel},
        {deckNum, "Count", nullptr},
        {deckNum, "#2", nullptr},
        {deckNum, "", nullptr},
    };
    for (const auto& [from, path, expected] : cases) {
        SCOPED_TRACE(testing::Message() << from->name().toStdString() << ": " << path);
        EXPECT_EQ(from->Find(path), expected);
    }
}

// A search passes over the subtrees that never held the name it looks for; names given,
// elements made and subtrees moved later must be found all the same, in depth-first order.
TEST_F(UiFindTest, UiFindSeesNamesAndSubtreesThatCameLater) {
    // Searches once before the changes, so anything the search remembers about names is in place
    // and could be out of date afterwards.
    ASSERT_EQ(ui.Find("Row/Label"), rowLabel);
    wCount->SetName("Total");
    row->SetParent(panel, false);
    UiElement* deep = ui.CreateElement("Deep", panelSelect);
    UiElement* laterSelect = ui.CreateElement("Select", w);
    // After the renaming, "Count" has to give U's. "Select" still gives CardTable's own, as the
    // new one below W comes later in depth-first order.
    const std::pair<const char*, UiElement*> cases[] = {
        {"Total", wCount},
        {"W/Total", wCount},
        {"Count", uCount},
        {"Panel/Row/Label", rowLabel},
        {"CardTable/Panel/Row", row},
        {"Row/Label", rowLabel},
        {"Select/Deep", deep},
        {"Select", tableSelect},
        {"W/Select", laterSelect},
        {"DeckNum/W/Count", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ui.Find(path), expected);
    }
}

TEST_F(UiFindTest, PathNamesTheChainBelowTheCanvas) {
    EXPECT_EQ(uCount->path(), "DeckNum/U/Count");
    EXPECT_EQ(topSelect->path(), "Select");
    EXPECT_EQ(ui.canvas()->path(), "");
}

class UiDestroyTest : public testing::Test {
protected:
    Ui ui;
    UiElement* dialog = ui.CreateElement("Dialog", nullptr);
    UiElement* body = ui.CreateElement("Body", dialog);
    UiElement* card = ui.CreateElement("Card", body);
};

// The second Destroy must not queue the element in a way that hurts, and the last run of the queue
// must cope with having nothing to do. Until the first run the whole path still resolves.
TEST_F(UiDestroyTest, DestroyWaitsForTheQueueAndTakesTheSubtree) {
    const UiRef dialogRef = dialog->ref();
    const UiRef cardRef = card->ref();
    dialog->Destroy();
    dialog->Destroy();
    EXPECT_TRUE(dialog->destroyPending());
    EXPECT_TRUE(dialogRef);
    EXPECT_EQ(ui.Find("Dialog/Body/Card"), card);

    ui.ProcessDestroyQueue();

    EXPECT_FALSE(dialogRef);
    EXPECT_FALSE(cardRef);
    EXPECT_EQ(dialogRef.get(), nullptr);
    EXPECT_EQ(ui.canvas()->childCount(), 0);
    ui.ProcessDestroyQueue();
}

// Body stayed below Dialog and goes with it, although it was never destroyed itself.
TEST_F(UiDestroyTest, AChildMovedOutBeforeTheQueueSurvives) {
    const UiRef cardRef = card->ref();
    dialog->Destroy();
    card->SetParent(nullptr, true);
    ui.ProcessDestroyQueue();
    ASSERT_TRUE(cardRef);
    EXPECT_EQ(ui.Find("Card"), card);
    EXPECT_EQ(ui.Find("Body"), nullptr);
}

TEST_F(UiDestroyTest, DestroyingAChildAndItsParentTogetherIsHarmless) {
    // The order matters here: Card is queued before its ancestors and Body after its own parent,
    // so the queue meets elements whose parent is going as well as elements that are already gone.
    card->Destroy();
    dialog->Destroy();
    body->Destroy();
    ui.ProcessDestroyQueue();
    EXPECT_EQ(ui.canvas()->childCount(), 0);
}

// A list taken down row by row: rows, a row's part and rows of another list in one queue,
// a part queued before its row and after it; the rest keeps its order.
TEST_F(UiDestroyTest, ManyElementsQueuedTogetherLeaveTheRestInOrder) {
    UiElement* other = ui.CreateElement("Other", nullptr);
    std::vector<UiRef> rows, parts, others;
    for (int i = 0; i < 30; ++i) {
        UiElement* row = ui.CreateElement(QString::number(i), body);
        rows.push_back(row->ref());
        parts.push_back(ui.CreateElement("Part", row)->ref());
        others.push_back(ui.CreateElement(QString::number(i), other)->ref());
    }
    // Rows 4 and 7 are kept, as only multiples of three are destroyed, so their parts leave a
    // parent that stays. Part 6 is queued after its own row and must go only once.
    parts[4].Destroy();
    for (int i = 0; i < 30; i += 3) {
        rows[size_t(i)].Destroy();
        // One place further on than in the first list, so the two lists lose different indices.
        others[size_t(i + 1)].Destroy();
    }
    parts[6].Destroy();
    parts[7].Destroy();
    const UiRef gone = card->ref();
    card->Destroy();

    ui.ProcessDestroyQueue();

    EXPECT_FALSE(gone);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bool(rows[size_t(i)]), i % 3 != 0);
        // A part is gone if its row went, or if it was destroyed itself as 4 and 7 were.
        EXPECT_EQ(bool(parts[size_t(i)]), i % 3 != 0 && i != 4 && i != 7);
        EXPECT_EQ(bool(others[size_t(i)]), i % 3 != 1);
    }
    QStringList left, expected;
    for (int i = 0; i < body->childCount(); ++i) {
        left << body->child(i)->name();
        EXPECT_EQ(body->child(i)->siblingIndex(), i);
    }
    // The numbers are also the order of creation, so this list is the order the surviving rows
    // must have kept. Card stood before them and is gone too.
    for (int i = 0; i < 30; ++i)
        if (i % 3 != 0)
            expected << QString::number(i);
    EXPECT_EQ(left, expected);
    // Ten of the thirty went, and the last one left must have moved up to index 19.
    EXPECT_EQ(other->childCount(), 20);
    EXPECT_EQ(other->child(19)->siblingIndex(), 19);
    EXPECT_EQ(rows[4].get()->childCount(), 0);
}

TEST_F(UiDestroyTest, AnEmptyRefDoesNothing) {
    const UiRef ref = card->ref();
    card->Destroy();
    ui.ProcessDestroyQueue();
    // Read once the element is really gone, so any rise after it would come from the calls below.
    const quint64 version = ui.version();
    ref.SetActive(false);
    ref.SetScreenPosition({10, 10});
    ref.Destroy();
    UiRef().SetActive(false);
    ui.ProcessDestroyQueue();
    EXPECT_EQ(ui.version(), version);
    EXPECT_EQ(body->childCount(), 0);
}

// The request is ignored as a whole: the canvas's children survive the queue as well.
TEST_F(UiDestroyTest, TheCanvasIsNeverDestroyed) {
    ui.canvas()->Destroy();
    ui.ProcessDestroyQueue();
    EXPECT_EQ(ui.Find("Dialog"), dialog);
}

// A button with a toggle inside it, a label over both and a cover over everything.
class UiTouchTest : public testing::Test {
protected:
    Ui ui;
    UiElement* button = ui.CreateElement("Button", nullptr);
    UiElement* chip = ui.CreateElement("Chip", button);
    UiElement* label = ui.CreateElement("Label", nullptr);
    UiElement* cover = ui.CreateElement("Cover", nullptr);

    // The button covers x 100 to 300 and y 100 to 200, and the chip its rightmost 50 units at full
    // height. The label lies over the button but has only a text, which takes no touches. The
    // cover fills the canvas and was made last, so it lies on top of all, and it starts hidden so
    // that a test can switch it on.
    void SetUp() override {
        Place(*button, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        button->AddButton();
        Place(*chip, {1, 0}, {1, 1}, {1, 0.5}, {0, 0}, {50, 0});
        chip->AddToggle();
        Place(*label, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        label->AddText().SetText("over the button");
        Place(*cover, {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0});
        cover->AddImage().SetBlocksTouches(true);
        cover->SetActive(false);
    }
};

TEST_F(UiTouchTest, TheTopmostElementTakingTouchesGetsThePixel) {
    // The chip begins at x 250, so 280 falls on it and 120 beside it. An element's lower left edge
    // belongs to it, and 301 is just past the button's right edge at 300.
    const std::tuple<const char*, QPointF, UiElement*> cases[] = {
        {"button, beside its chip", {120, 150}, button},
        {"chip, above its parent", {280, 150}, chip},
        {"on the edge", {100, 100}, button},
        {"nothing there", {50, 50}, nullptr},
        {"past the button", {301, 150}, nullptr},
    };
    for (const auto& [name, pixel, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ui.ElementAt(pixel), expected);
    }
}

TEST_F(UiTouchTest, AHiddenCoverLetsTouchesThrough) {
    EXPECT_FALSE(cover->takesTouches());
    EXPECT_EQ(ui.ElementAt({120, 150}), button);
    cover->SetActive(true);
    EXPECT_TRUE(cover->takesTouches());
    EXPECT_EQ(ui.ElementAt({120, 150}), cover);
    EXPECT_EQ(ui.ElementAt({10, 10}), cover);
    // Still shown, but no longer blocking: being visible and on top isn't enough to take a touch.
    cover->image()->SetBlocksTouches(false);
    EXPECT_EQ(ui.ElementAt({120, 150}), button);
}

// The chip's own flag is untouched, so takesTouches has to look at the ancestors too.
TEST_F(UiTouchTest, AHiddenParentHidesItsChildren) {
    button->SetActive(false);
    EXPECT_FALSE(chip->takesTouches());
    EXPECT_EQ(ui.ElementAt({280, 150}), nullptr);
}

// At scale 2 the pixel (240, 300) is (120, 150) on the canvas, on the button, and (560, 300) is
// (280, 150), on the chip.
TEST_F(UiTouchTest, ElementAtWorksInPixels) {
    ui.SetScreenSize({2560, 1440});
    EXPECT_EQ(ui.ElementAt({240, 300}), button);
    EXPECT_EQ(ui.ElementAt({560, 300}), chip);
}

TEST_F(UiTouchTest, ContentScrolledOutOfTheViewportTakesNoTouches) {
    UiElement* list = ui.CreateElement("List", nullptr);
    Place(*list, {0, 0}, {0, 0}, {0, 0}, {100, 0}, {200, 90});
    UiElement* viewport = ui.CreateElement("Viewport", list);
    Place(*viewport, {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0});
    UiElement* row = ui.CreateElement("Row", viewport);
    // The row stands on the viewport's top edge, from y 90 to 190, and so wholly outside the
    // viewport, which ends at 90. At y 120 it lies over the button and would take the touch if it
    // weren't clipped.
    Place(*row, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 100});
    row->AddButton();
    list->AddScrollView().SetViewport(viewport->ref());
    ASSERT_TRUE(Near(row->Rect(), {100, 90, 200, 100}));
    EXPECT_EQ(ui.ElementAt({150, 120}), button);
    // Inside the viewport there is no row, so the touch falls to the list, which takes it for its
    // scroll view.
    EXPECT_EQ(ui.ElementAt({150, 80}), list);
}

// A mirror redraws an element's look only when its look version moved: a change of place,
// size, activity or children leaves it, a change of any widget moves it.
TEST(UiElementVersions, OnlyWidgetChangesMoveTheLookVersion) {
    Ui ui;
    UiElement* label = ui.CreateElement("Label", nullptr);
    // Both widgets are there before the table runs, so the steps that change a text or an image
    // measure that change and not the adding.
    label->AddText();
    label->AddImage();
    const std::tuple<const char*, std::function<void()>, bool> changes[] = {
        {"moved",
         [&] {
             label->SetAnchoredPosition({5, 5});
         },
         false},
        {"resized",
         [&] {
             label->SetSizeDelta({40, 10});
         },
         false},
        {"anchored",
         [&] {
             label->SetAnchors({0, 0}, {1, 1});
         },
         false},
        {"hidden", [&] { label->SetActive(false); }, false},
        {"given a child", [&] { ui.CreateElement("Child", label); }, false},
        {"new text", [&] { label->text()->SetText("name"); }, true},
        {"text colour", [&] { label->text()->SetColor(Qt::red); }, true},
        {"text hidden", [&] { label->text()->SetEnabled(false); }, true},
        {"image colour", [&] { label->image()->SetColor(Qt::blue); }, true},
        {"a button", [&] { label->AddButton(); }, true},
    };
    for (const auto& [name, change, looks] : changes) {
        SCOPED_TRACE(name);
        // Both versions are read anew before each change, so a step is judged by itself although
        // the element keeps what the earlier steps did to it.
        const quint64 version = label->version();
        const quint64 look = label->lookVersion();
        change();
        // The plain version must move in every case, which shows that each step did change
        // something.
        EXPECT_NE(label->version(), version);
        EXPECT_EQ(label->lookVersion() != look, looks);
    }
}

TEST(UiElementKinds, KindsComeInTheirFixedOrder) {
    Ui ui;
    UiElement* element = ui.CreateElement("Everything", nullptr);
    // Added in a jumbled order on purpose: the list below must not follow the order of adding.
    element->AddLayoutGroup();
    element->AddToggle();
    element->AddText();
    element->AddScrollView();
    element->AddImage();
    element->AddInputField();
    element->AddDropdown();
    element->AddToggleGroup();
    element->AddButton();
    EXPECT_EQ(element->kinds(), QStringList({"Image", "Text", "Button", "Toggle", "ToggleGroup",
                                             "Dropdown", "InputField", "ScrollView", "Layout"}));
    // Adding a kind the element already has gives back the one it has.
    EXPECT_EQ(&element->AddText(), element->text());
    EXPECT_TRUE(ui.CreateElement("Plain", nullptr)->kinds().isEmpty());
}

} // namespace

// Frame/{Row/Label, Other}: which subtrees a change shows up in.
TEST_F(UiElementTest, SubtreeVersionsChangeUpTheChainOnly) {
    UiElement* row = ui.CreateElement("Row", frame);
    UiElement* label = ui.CreateElement("Label", row);
    UiElement* other = ui.CreateElement("Other", frame);
    UiElement* canvas = ui.canvas();
    struct Change {
        const char* name;
        std::function<void()> make;
        std::vector<UiElement*> changed;
    };
    // Hanging an element elsewhere marks the old chain and the new one, so both Row and Other
    // change. Reordering marks the parent whose list changed but not the element that moved.
    // Setting the text it already has marks nothing. From "hung elsewhere" on, the label is below
    // Other, so Row must stay still.
    const std::vector<Change> changes = {
        {"moved",
         [&] {
             label->SetAnchoredPosition({5, 0});
         },
         {label, row, frame, canvas}},
        {"new text", [&] { label->AddText().SetText("name"); }, {label, row, frame, canvas}},
        {"same text", [&] { label->text()->SetText("name"); }, {}},
        {"hung elsewhere",
         [&] { label->SetParent(other, false); },
         {label, row, other, frame, canvas}},
        {"hidden", [&] { label->SetActive(false); }, {label, other, frame, canvas}},
        {"reordered", [&] { other->SetSiblingIndex(0); }, {frame, canvas}},
        {"destroyed",
         [&] {
             label->Destroy();
             ui.ProcessDestroyQueue();
         },
         {other, frame, canvas}},
    };
    // The label is left out because the last step deletes it and its version could not be read
    // afterwards. Its entries in the table are therefore not checked.
    const std::vector<UiElement*> all = {canvas, frame, row, other};
    for (const auto& [name, make, changed] : changes) {
        SCOPED_TRACE(name);
        std::vector<quint64> before;
        for (UiElement* element : all)
            before.push_back(element->subtreeVersion());
        make();
        for (size_t i = 0; i < all.size(); ++i) {
            // Elements missing from the step's list must keep their version, so a change that
            // marks too much fails as well as one that marks too little.
            const bool expected =
                std::find(changed.begin(), changed.end(), all[i]) != changed.end();
            EXPECT_EQ(all[i]->subtreeVersion() != before[i], expected)
                << all[i]->name().toStdString();
        }
    }
}
