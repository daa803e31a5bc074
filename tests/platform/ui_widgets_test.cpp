/*
 * Exercises the UI widgets through their code-facing setters and their user-facing actions:
 * buttons, toggles and their groups, drop-downs, input fields, layout groups, scroll views and
 * change counters. User actions report whether they were accepted, while events show whether a
 * value changed, and the tests keep these two apart. Destroying an element and laying out groups
 * are both deferred, so tests call ProcessDestroyQueue and then ApplyLayouts before they look at
 * the outcome. Expected rectangles use a canvas 1280 by 720 with y pointing up, so stacking
 * downwards means falling y values.
 */
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/layout_group.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::Dropdown;
using platform::InputField;
using platform::LayoutGroup;
using platform::Toggle;
using platform::Ui;
using platform::UiElement;

namespace {

// Compares each of the four numbers within 0.001, since positions are the result of floating-point
// sums. On failure it prints both rectangles, which EXPECT_TRUE alone would not show.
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

// Both anchors go to the same point, so nothing stretches with the parent and the size delta is
// the full size.
void Place(UiElement& element, QPointF anchor, QPointF pivot, QPointF position, QSizeF size) {
    element.SetAnchors(anchor, anchor);
    element.SetPivot(pivot);
    element.SetAnchoredPosition(position);
    element.SetSizeDelta(size);
}

// One kind of user action, with what makes it not interactable.
struct UserAction {
    const char* name;
    // Adds the widget and a listener that counts into events. The listener keeps a copy of the
    // pointer, so the int must still exist when the event fires.
    std::function<void(UiElement&, int* events)> add;
    std::function<void(UiElement&)> disable;
    // Performs the action and returns whether the widget accepted it. Each entry's action also
    // changes the value of a fresh widget, so an accepted one fires exactly one event.
    std::function<bool(UiElement&)> act;
};

const UserAction kUserActions[] = {
    {"button",
     [](UiElement& e, int* events) { e.AddButton().onClick.AddListener([=] { ++*events; }); },
     [](UiElement& e) { e.button()->SetInteractable(false); },
     [](UiElement& e) { return e.button()->Press(); }},
    {"toggle",
     [](UiElement& e, int* events) {
         e.AddToggle().onValueChanged.AddListener([=](bool) { ++*events; });
     },
     [](UiElement& e) { e.toggle()->SetInteractable(false); },
     [](UiElement& e) { return e.toggle()->UserSet(true); }},
    {"dropdown",
     [](UiElement& e, int* events) {
         // Two options are needed: the value starts at 0, and choosing 1 is then both in range and
         // a change.
         e.AddDropdown().AddOptions({"Fire", "Water"});
         e.dropdown()->onValueChanged.AddListener([=](int) { ++*events; });
     },
     [](UiElement& e) { e.dropdown()->SetInteractable(false); },
     [](UiElement& e) { return e.dropdown()->UserChoose(1); }},
    {"input field",
     [](UiElement& e, int* events) {
         e.AddInputField().onValueChanged.AddListener([=](const QString&) { ++*events; });
     },
     [](UiElement& e) { e.inputField()->SetInteractable(false); },
     [](UiElement& e) { return e.inputField()->UserEdit("typed"); }},
};

TEST(UiUserActions, ActOnlyWhenShownAndInteractable) {
    // A state to put the widget in before the action. It gets the panel as well, because a hidden
    // parent blocks the user just as a hidden widget does.
    struct Condition {
        const char* name;
        std::function<void(const UserAction&, UiElement& panel, UiElement& widget)> apply;
        bool acts;
    };
    const Condition conditions[] = {
        {"shown", [](const UserAction&, UiElement&, UiElement&) {}, true},
        {"hidden", [](const UserAction&, UiElement&, UiElement& w) { w.SetActive(false); }, false},
        {"parent hidden", [](const UserAction&, UiElement& p, UiElement&) { p.SetActive(false); },
         false},
        {"not interactable", [](const UserAction& a, UiElement&, UiElement& w) { a.disable(w); },
         false},
    };
    for (const UserAction& action : kUserActions) {
        for (const Condition& condition : conditions) {
            SCOPED_TRACE(testing::Message() << action.name << ", " << condition.name);
            // A fresh Ui for each pair of action and condition, so no hidden panel or changed
            // value carries over.
            Ui ui;
            UiElement* panel = ui.CreateElement("Panel", nullptr);
            UiElement* widget = ui.CreateElement("Widget", panel);
            int events = 0;
            action.add(*widget, &events);
            // Has to follow add, since disable reaches for a widget that must already be on the
            // element.
            condition.apply(action, *panel, *widget);
            EXPECT_EQ(action.act(*widget), condition.acts);
            EXPECT_EQ(events, condition.acts ? 1 : 0);
        }
    }
}

TEST(UiButton, RemoveAllListenersSilencesTheClick) {
    Ui ui;
    platform::Button& button = ui.CreateElement("Ok", nullptr)->AddButton();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(clicks, 2);
    button.onClick.RemoveAllListeners();
    // Press still returns true with no listeners left: the result says that the button took the
    // press, not that anyone heard it.
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(clicks, 2);
}

// Three toggles A, B, C in the group Tabs, each logging "A1" / "A0" on a change.
class UiToggleGroupTest : public testing::Test {
protected:
    // The order of these members matters: Make uses ui, tabs, group and log, and it runs in the
    // initializers of a, b and c, so all four must be declared before the toggles.
    Ui ui;
    UiElement* tabs = ui.CreateElement("Tabs", nullptr);
    platform::ToggleGroup& group = tabs->AddToggleGroup();
    QStringList log;

    // The listener is attached before the toggle joins the group, so a change caused by joining
    // would be logged too. The name is captured by copy because the lambda outlives the argument.
    Toggle& Make(const QString& name) {
        Toggle& toggle = ui.CreateElement(name, tabs)->AddToggle();
        toggle.onValueChanged.AddListener(
            [this, name](bool on) { log.append(name + (on ? "1" : "0")); });
        toggle.SetGroup(&group);
        return toggle;
    }

    Toggle& a = Make("A");
    Toggle& b = Make("B");
    Toggle& c = Make("C");
};

TEST_F(UiToggleGroupTest, OnlyAChangeOfValueFires) {
    a.SetIsOn(false);
    EXPECT_TRUE(log.isEmpty());
    a.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_EQ(log, QStringList({"A1"}));
    a.onValueChanged.RemoveAllListeners();
    // Removing the listeners silences the event only; the value itself still changes.
    a.SetIsOn(false);
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(log, QStringList({"A1"}));
}

TEST_F(UiToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    a.SetIsOn(true);
    log.clear();
    EXPECT_TRUE(b.UserSet(true));
    // The toggle that loses goes off before the new one announces itself, so a listener to B1
    // already finds A off. C was off before and logs nothing.
    EXPECT_EQ(log, QStringList({"A0", "B1"}));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(c.isOn());
}

TEST_F(UiToggleGroupTest, TheUserMayTurnTheOnlyOneOff) {
    b.SetIsOn(true);
    // The group allows at most one toggle on, not exactly one, so the user can leave it with none.
    EXPECT_TRUE(b.UserSet(false));
    EXPECT_FALSE(a.isOn() || b.isOn() || c.isOn());
}

TEST_F(UiToggleGroupTest, JoiningWhileOnTurnsTheOthersOff) {
    a.SetIsOn(true);
    Toggle& d = ui.CreateElement("D", nullptr)->AddToggle();
    d.SetIsOn(true);
    // The newcomer wins: D was turned on while outside the group, and joining switches A off
    // instead of D.
    d.SetGroup(&group);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(d.isOn());
    EXPECT_EQ(group.toggles().size(), 4u);
    d.SetGroup(nullptr);
    EXPECT_EQ(group.toggles().size(), 3u);
    // D has left, so turning A on no longer affects it and both are on.
    a.SetIsOn(true);
    EXPECT_TRUE(d.isOn());
}

TEST_F(UiToggleGroupTest, AToggleLeavesItsGroupWhenDestroyed) {
    b.element()->Destroy();
    // Destroy only queues the element; it goes away here. From this line on b is a dangling
    // reference, and the checks use only a and c.
    ui.ProcessDestroyQueue();
    ASSERT_EQ(group.toggles().size(), 2u);
    EXPECT_EQ(group.toggles()[0], &a);
    EXPECT_EQ(group.toggles()[1], &c);
}

// Toggles leaving one by one, in any order, leave the rest in the order they joined and
// still one on at most.
TEST(UiToggleGroup, ManyLeavingKeepTheRestInOrder) {
    Ui ui;
    platform::ToggleGroup& group = ui.CreateElement("Group", nullptr)->AddToggleGroup();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 12; ++i) {
        toggles.push_back(&ui.CreateElement(QString::number(i), nullptr)->AddToggle());
        toggles.back()->SetGroup(&group);
    }
    // Takes toggles out of the front, the middle and the end in mixed order, which leaves 3, 5, 7,
    // 9 and 10.
    for (int i : {0, 2, 4, 11, 6, 8, 1})
        toggles[size_t(i)]->SetGroup(nullptr);
    // Leaves by destruction instead of SetGroup; toggles[9] must not be used once the queue has
    // run.
    toggles[9]->element()->Destroy();
    ui.ProcessDestroyQueue();
    // Toggle 2 has lost its old place and rejoins at the end, after 10.
    toggles[2]->SetGroup(&group);
    EXPECT_EQ(group.toggles(),
              (std::vector<Toggle*>{toggles[3], toggles[5], toggles[7], toggles[10], toggles[2]}));
    toggles[3]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[3]->isOn());
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->isOn()) << "a toggle that left is on its own";
    toggles[5]->SetGroup(nullptr);
    toggles[7]->SetGroup(nullptr);
    // The group is down to 3, 10 and 2 by now, and 10 must still find 2 and turn it off after all
    // the removals.
    toggles[10]->SetIsOn(true);
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(toggles[10]->group(), &group);
}

TEST(UiToggleGroup, TogglesOutliveTheirGroup) {
    Ui ui;
    UiElement* groupElement = ui.CreateElement("Group", nullptr);
    platform::ToggleGroup& group = groupElement->AddToggleGroup();
    Toggle& a = ui.CreateElement("A", nullptr)->AddToggle();
    Toggle& b = ui.CreateElement("B", nullptr)->AddToggle();
    a.SetGroup(&group);
    // Joining from the group's side has the same effect as SetGroup: the toggle's own group
    // pointer is set as well.
    group.Register(&b);
    EXPECT_EQ(b.group(), &group);

    groupElement->Destroy();
    ui.ProcessDestroyQueue();

    // The dying group must clear the pointer in its members, or the SetIsOn calls below would
    // reach a destroyed group. With no group, both toggles can be on.
    EXPECT_EQ(a.group(), nullptr);
    a.SetIsOn(true);
    b.SetIsOn(true);
    EXPECT_TRUE(a.isOn());
}

// A drop-down "Deck" whose caption is its child "Label".
class UiDropdownTest : public testing::Test {
protected:
    Ui ui;
    UiElement* deck = ui.CreateElement("Deck", nullptr);
    UiElement* label = ui.CreateElement("Label", deck);
    Dropdown& dropdown = deck->AddDropdown();
    std::vector<int> events;

    // The listener comes last, so events holds only what the test itself causes. Caption() relies
    // on the text added here.
    void SetUp() override {
        label->AddText();
        dropdown.SetCaption(label->ref());
        dropdown.onValueChanged.AddListener([this](int value) { events.push_back(value); });
    }
    QString Caption() const { return label->text()->text(); }
};

TEST_F(UiDropdownTest, SetValueClampsAndFiresOnlyOnAChange) {
    dropdown.AddOptions({"Fire", "Water", "Nature"});
    EXPECT_EQ(Caption(), "Fire");
    struct Step {
        int request;
        int value;
        bool fires;
    };
    // The steps build on one another, as each starts from the value the last one left. With three
    // options the range is 0 to 2: 7 becomes 2 and fires, then 3 also becomes 2, which is no
    // change and stays silent.
    const Step steps[] = {{1, 1, true},  {1, 1, false}, {7, 2, true},
                          {3, 2, false}, {-5, 0, true}, {-1, 0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "SetValue(" << step.request << ")");
        events.clear();
        dropdown.SetValue(step.request);
        EXPECT_EQ(dropdown.value(), step.value);
        // The event carries the clamped value, not the requested one: SetValue(7) reports 2.
        EXPECT_EQ(events, step.fires ? std::vector<int>{step.value} : std::vector<int>{});
        EXPECT_EQ(Caption(), dropdown.options().at(step.value));
        EXPECT_EQ(dropdown.shownText(), Caption());
    }
}

TEST_F(UiDropdownTest, TheCaptionFollowsTheOptions) {
    dropdown.AddOptions({"Fire", "Water"});
    dropdown.SetValue(1);
    events.clear();

    // Clearing drops the value from 1 to 0 without an event, unlike SetValue.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(dropdown.shownText(), "");
    // Without options there is nothing to clamp to, so the value stays 0 and nothing fires.
    dropdown.SetValue(3);
    EXPECT_EQ(dropdown.value(), 0);

    dropdown.AddOptions({"Light"});
    EXPECT_EQ(Caption(), "Light");
    EXPECT_TRUE(events.empty());
}

TEST_F(UiDropdownTest, ACaptionWithoutTextGetsOne) {
    UiElement* bare = ui.CreateElement("Bare", deck);
    dropdown.AddOptions({"Fire"});
    // The options were added before this caption was set, so SetCaption itself must create the
    // missing text and fill in the current option.
    dropdown.SetCaption(bare->ref());
    ASSERT_NE(bare->text(), nullptr);
    EXPECT_EQ(bare->text()->text(), "Fire");
}

TEST(UiInputField, CodeSetsSilentlyAndUserEditsFireOnAChange) {
    Ui ui;
    InputField& field = ui.CreateElement("Name", nullptr)->AddInputField();
    QStringList events;
    field.onValueChanged.AddListener([&](const QString& text) { events.append(text); });

    // Setting text from code fires no event, unlike Toggle::SetIsOn and Dropdown::SetValue, which
    // fire on a change.
    field.SetText("from code");
    EXPECT_EQ(field.text(), "from code");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(field.UserEdit("typed"));
    // Typing the same text again is accepted, hence true, but it changes nothing and fires no
    // second event.
    EXPECT_TRUE(field.UserEdit("typed"));
    EXPECT_EQ(events, QStringList({"typed"}));
}

TEST(UiInputField, UserEditsKeepWhatTheFieldAccepts) {
    struct Case {
        const char* name;
        InputField::Content content;
        bool multiLine;
        QString typed;
        QString kept;
    };
    // A single-line field removes line breaks without putting a space in their place, so "two" and
    // "lines" run together. A multi-line field turns both "\r\n" and a lone "\r" into "\n".
    const Case cases[] = {
        // The number reader decides what a number is, so an integer field keeps blanks and signs.
        {"integer", InputField::Content::Integer, false, " +12 ", " +12 "},
        {"single line", InputField::Content::Standard, false, "two\nlines\r", "twolines"},
        {"multi line", InputField::Content::Standard, true, "a\nb\r\nc\rd", "a\nb\nc\nd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui;
        InputField& field = ui.CreateElement("Field", nullptr)->AddInputField();
        field.SetContent(c.content);
        field.SetMultiLine(c.multiLine);
        field.UserEdit(c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }
}

// A list pinned near the top of the canvas, centre pivot, 300 wide; its top edge is at 625.
class UiLayoutTest : public testing::Test {
protected:
    Ui ui;
    UiElement* list = ui.CreateElement("List", nullptr);
    LayoutGroup& layout = list->AddLayoutGroup();

    // The anchor is the canvas's top left corner, (0, 720), so the centre lies at (200, 620); half
    // of 300 by 10 gives a left edge of 50 and a top of 625.
    void SetUp() override { Place(*list, {0, 1}, {0.5, 0.5}, {200, -100}, {300, 10}); }
    // Adds a child to the list. The width of 50 gives way to the list's inner width in a vertical
    // layout, while the height is kept.
    UiElement* Row(const QString& name, qreal height) {
        UiElement* row = ui.CreateElement(name, list);
        row->SetSizeDelta({50, height});
        return row;
    }
};

TEST_F(UiLayoutTest, VerticalStacksActiveChildrenAndFitsTheHeight) {
    layout.SetPadding(10);
    layout.SetSpacing(5);
    UiElement* first = Row("First", 40);
    UiElement* second = Row("Second", 60);
    // Stretched anchors must not disturb the layout, which sets a child's anchors and pivot to its
    // own top left values.
    second->SetAnchors({0, 0}, {1, 0});
    UiElement* hidden = Row("Hidden", 100);
    hidden->SetActive(false);
    UiElement* third = Row("Third", 20);

    ui.ApplyLayouts();

    // Going down from 625: padding 10 puts the first top at 615 and its bottom at 575; spacing 5
    // and height 60 put the second's bottom at 510. The width is 300 - 2 * 10 = 280.
    EXPECT_TRUE(Near(first->Rect(), {60, 575, 280, 40}));
    EXPECT_TRUE(Near(second->Rect(), {60, 510, 280, 60}));
    EXPECT_TRUE(Near(third->Rect(), {60, 485, 280, 20}));
    // The height becomes 10 + 40 + 5 + 60 + 5 + 20 + 10 = 150. The top stays at 625 despite the
    // centre pivot, so the list grows downwards only. The hidden row adds neither height nor
    // spacing.
    EXPECT_TRUE(Near(list->Rect(), {50, 475, 300, 150}));
    EXPECT_EQ(third->anchorMin(), QPointF(0, 1));
    EXPECT_EQ(third->pivot(), QPointF(0, 1));

    hidden->SetActive(true);
    ui.ApplyLayouts();
    // Once shown, the hidden row takes 100 plus a spacing of 5, so the third row drops from 485 to
    // 380 and the list grows from 150 to 255.
    EXPECT_TRUE(Near(third->Rect(), {60, 380, 280, 20}));
    EXPECT_TRUE(Near(list->Rect(), {50, 370, 300, 255}));
}

TEST_F(UiLayoutTest, AddingAndRemovingChildrenLaysOutAgain) {
    ui.ApplyLayouts();
    // An empty list without padding shrinks to height 0, with its top edge still at 625.
    EXPECT_TRUE(Near(list->Rect(), {50, 625, 300, 0}));
    UiElement* row = Row("Row", 30);
    ui.ApplyLayouts();
    EXPECT_TRUE(Near(row->Rect(), {50, 595, 300, 30}));
    EXPECT_TRUE(Near(list->Rect(), {50, 595, 300, 30}));
    row->Destroy();
    // The row has to be really gone before the layout runs, so the queue is processed first.
    ui.ProcessDestroyQueue();
    ui.ApplyLayouts();
    EXPECT_TRUE(Near(list->Rect(), {50, 625, 300, 0}));
}

TEST_F(UiLayoutTest, GridWrapsBeforeACellWouldPassTheWidth) {
    // 230 units inside the padding: three 70-unit cells with 10 between them just fit.
    Place(*list, {0, 1}, {0, 1}, {0, 0}, {240, 0});
    layout.SetKind(LayoutGroup::Kind::Grid);
    layout.SetPadding(5);
    layout.SetSpacing(10);
    layout.SetCellSize({70, 30});
    std::vector<UiElement*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Row(QString::number(i), 99));

    ui.ApplyLayouts();

    // The first row's top is 720 - 5 = 715 and its bottom 685; the next lies 30 + 10 lower, at
    // 645. A fourth cell would need 310 units, so it wraps. Cells take the cell size and ignore
    // their own height of 99.
    const QRectF expected[] = {
        {5, 685, 70, 30}, {85, 685, 70, 30}, {165, 685, 70, 30},
        {5, 645, 70, 30}, {85, 645, 70, 30},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "cell " << i);
        EXPECT_TRUE(Near(cells[i]->Rect(), expected[i]));
    }
    // Two rows need 5 + 30 + 10 + 30 + 5 = 80, so the bottom is at 640.
    EXPECT_TRUE(Near(list->Rect(), {0, 640, 240, 80}));
}

TEST_F(UiLayoutTest, NestedGroupsSettleInOnePass) {
    Row("Header", 10);
    UiElement* inner = Row("Inner", 0);
    inner->AddLayoutGroup();
    UiElement* a = ui.CreateElement("A", inner);
    a->SetSizeDelta({10, 20});
    ui.CreateElement("B", inner)->SetSizeDelta({10, 20});

    ui.ApplyLayouts();

    // The inner list must get its height of 20 + 20 = 40 before the outer one can stack it, and
    // its width of 300 from the outer one before it can widen A. A single ApplyLayouts call
    // settles both.
    EXPECT_TRUE(Near(inner->Rect(), {50, 575, 300, 40}));
    EXPECT_TRUE(Near(a->Rect(), {50, 595, 300, 20}));
    EXPECT_TRUE(Near(list->Rect(), {50, 575, 300, 50}));
}

// The groups are laid out outer first and then inner first by their place in the tree,
// not by the order they were made in; a group taken down is laid out no more.
TEST(UiLayout, GroupsSettleWhateverOrderTheyWereMadeIn) {
    Ui ui;
    UiElement* outer = ui.CreateElement("Outer", nullptr);
    Place(*outer, {0, 1}, {0.5, 0.5}, {200, -100}, {300, 10});
    UiElement* middle = ui.CreateElement("Middle", outer);
    UiElement* inner = ui.CreateElement("Inner", middle);
    ui.CreateElement("A", middle)->SetSizeDelta({10, 20});
    ui.CreateElement("B", inner)->SetSizeDelta({10, 15});
    // The groups are made in the order middle, inner, outer, which matches neither direction
    // through the tree.
    middle->AddLayoutGroup();
    inner->AddLayoutGroup();
    outer->AddLayoutGroup();
    UiElement* gone = ui.CreateElement("Gone", outer);
    gone->AddLayoutGroup();
    ui.CreateElement("C", gone)->SetSizeDelta({10, 30});

    ui.ApplyLayouts();
    // Inner ends at 625 - 15 = 610 and A takes 20 more, so Middle is 35 high and ends at 590. Gone
    // adds 30, which makes Outer 65.
    EXPECT_TRUE(Near(inner->Rect(), {50, 610, 300, 15}));
    EXPECT_TRUE(Near(middle->Rect(), {50, 590, 300, 35}));
    EXPECT_TRUE(Near(outer->Rect(), {50, 560, 300, 65}));

    gone->Destroy();
    ui.ProcessDestroyQueue();
    ui.ApplyLayouts();
    EXPECT_TRUE(Near(outer->Rect(), {50, 590, 300, 35}));
}

TEST(UiScrollView, OffsetMovesTheContentWithinItsRange) {
    Ui ui;
    UiElement* view = ui.CreateElement("View", nullptr);
    Place(*view, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    UiElement* content = ui.CreateElement("Content", view);
    Place(*content, {0, 1}, {0, 1}, {0, 0}, {200, 250});
    // The view is its own viewport here. The content is 250 high and the view 100, so the offset
    // runs from 0 to 150.
    platform::ScrollView& scroll = view->AddScrollView();
    scroll.SetViewport(view->ref());
    scroll.SetContent(content->ref());
    // The content's upper edge, level with the view's top at 100 when the offset is 0. Scrolling
    // lifts it by the offset, so an offset of 60 puts it at 160.
    const auto top = [&] { return content->Rect().y() + content->Rect().height(); };

    const std::pair<float, float> cases[] = {{60, 60}, {500, 150}, {-5, 0}};
    for (const auto& [requested, offset] : cases) {
        SCOPED_TRACE(testing::Message() << "SetOffset(" << requested << ")");
        scroll.SetOffset(requested);
        EXPECT_FLOAT_EQ(scroll.offset(), offset);
        EXPECT_DOUBLE_EQ(top(), 100 + offset);
    }
}

TEST(UiVersions, EveryChangeBumpsTheVersionsOnce) {
    Ui ui;
    UiElement* e = ui.CreateElement("E", nullptr);
    ui.CreateElement("Other", nullptr);
    // The drop-down is prepared before the cases, so that SetValue(1) below is a real change from
    // 0 and not clamped.
    e->AddDropdown().AddOptions({"a", "b"});
    // All cases act on the same element in turn, so each has to change something the earlier ones
    // left alone. From "active" on the element is hidden, which stops user actions but not setters
    // such as SetValue.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"name", [&] { e->SetName("F"); }},
        {"active", [&] { e->SetActive(false); }},
        {"anchors",
         [&] {
             e->SetAnchors({0, 0}, {1, 1});
         }},
        {"pivot",
         [&] {
             e->SetPivot({0, 0});
         }},
        {"position",
         [&] {
             e->SetAnchoredPosition({3, 4});
         }},
        {"size",
         [&] {
             e->SetSizeDelta({5, 6});
         }},
        {"image colour", [&] { e->AddImage().SetColor(Qt::red); }},
        {"image blocks", [&] { e->AddImage().SetBlocksTouches(true); }},
        {"text", [&] { e->AddText().SetText("hello"); }},
        {"text align", [&] { e->AddText().SetAlign(platform::Text::Align::Right); }},
        {"text enabled", [&] { e->AddText().SetEnabled(false); }},
        {"button", [&] { e->AddButton().SetInteractable(false); }},
        {"toggle", [&] { e->AddToggle().SetIsOn(true); }},
        {"dropdown", [&] { e->dropdown()->SetValue(1); }},
        {"input field", [&] { e->AddInputField().SetText("typed"); }},
        {"layout", [&] { e->AddLayoutGroup().SetSpacing(4); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const quint64 element = e->version();
        const quint64 whole = ui.version();
        change();
        EXPECT_GT(e->version(), element);
        EXPECT_GT(ui.version(), whole);
        const quint64 after = e->version();
        // Repeats the very same change, which must not count again. That includes calls such as
        // AddImage on an element that already has an image.
        change();
        EXPECT_EQ(e->version(), after);
    }
}

} // namespace
