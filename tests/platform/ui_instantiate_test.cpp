/*
 * Checks how JSON describing a screen becomes a tree of UI elements, either straight through
 * Ui::Instantiate or by way of a UiTemplate that is read once and instantiated many times. The
 * fixture builds one large panel in a fresh Ui for each test, and the tests then look elements up
 * by path and compare widget kinds, rectangles, values and the links between elements. Two trees
 * are compared by flattening each to a string with Describe. A table of valid JSON with values of
 * the wrong type or form pins down the default that each such value falls back to.
 */
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/layout_group.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "platform/ui.h"
#include "platform/ui_element.h"
#include "platform/ui_template.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

using platform::Ui;
using platform::UiElement;

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from void
// functions. After a syntax error the result is an empty object, so the caller carries on with a
// failure already recorded.
QJsonObject Parse(const char* json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// The Fire toggle comes before the group it names, so the group must be looked up once the
// whole tree exists.
const char* const kPanel = R"({
  "name": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -20],
  "image": {"color": "#80ff0000", "texture": "Texture/cardBack", "blocksTouches": true,
            "radius": 8},
  "children": [
    {"name": "Title", "anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -10],
     "size": [300, 40],
     "text": {"text": "デッキ", "size": 30, "color": "#ffcc00", "align": "left", "bold": true}},
    {"name": "Ok", "button": {"interactable": false}, "text": {"text": "OK"}},
    {"name": "Fire", "toggle": {"isOn": true, "group": "Panel/Tabs"}},
    {"name": "Tabs", "toggleGroup": {},
     "children": [{"name": "Water", "toggle": {"group": "Panel/Tabs"}}]},
    {"name": "Deck", "dropdown": {"options": ["A", "B", "C"], "value": 1, "caption": "Label"},
     "children": [{"name": "Label", "text": {}}]},
    {"name": "DeckName",
     "inputField": {"text": "mine", "placeholder": "name", "multiLine": true,
                    "content": "integer", "fontSize": 18}},
    {"name": "List", "scrollView": {"viewport": "Viewport", "content": "Viewport/Content"},
     "children": [{"name": "Viewport", "children": [
       {"name": "Content",
        "layout": {"kind": "grid", "spacing": 4, "padding": 2, "cell": [60, 80]}}]}]},
    {"name": "Hidden", "active": false}
  ]
})";

class UiInstantiateTest : public testing::Test {
protected:
    // Must stay declared before panel, whose initializer uses it. Members are also destroyed in
    // reverse order, so the Ui outlives the pointer into its tree.
    Ui ui;
    // A null parent puts the tree directly under the canvas. Paths still start at "Panel", as the
    // canvas has no part in them.
    UiElement* panel = ui.Instantiate(Parse(kPanel), nullptr);

    // Looks up a path from the root. A wrong path records a failure and yields the canvas, so the
    // caller gets a valid reference and the other checks in the test can still report.
    UiElement& At(const char* path) {
        UiElement* element = ui.Find(path);
        if (!element)
            ADD_FAILURE() << "no element " << path;
        return element ? *element : *ui.canvas();
    }
};

TEST_F(UiInstantiateTest, BuildsTheTreeWithItsWidgetKinds) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), ui.canvas());
    // The lists are compared in order, and that order does not come from the JSON: Ok names its
    // button before its text, yet kinds() gives Text first. Elements without a widget, such as
    // Viewport, give an empty list.
    const std::pair<const char*, QStringList> cases[] = {
        {"Panel", {"Image"}},
        {"Panel/Title", {"Text"}},
        {"Panel/Ok", {"Text", "Button"}},
        {"Panel/Fire", {"Toggle"}},
        {"Panel/Tabs", {"ToggleGroup"}},
        {"Panel/Tabs/Water", {"Toggle"}},
        {"Panel/Deck", {"Dropdown"}},
        {"Panel/Deck/Label", {"Text"}},
        {"Panel/DeckName", {"InputField"}},
        {"Panel/List", {"ScrollView"}},
        {"Panel/List/Viewport", {}},
        {"Panel/List/Viewport/Content", {"Layout"}},
        {"Panel/Hidden", {}},
    };
    for (const auto& [path, kinds] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(At(path).kinds(), kinds);
    }
    // Counts direct children only, inactive ones included: Hidden is one of the eight, while
    // Water, Label and Viewport belong to deeper levels.
    EXPECT_EQ(panel->childCount(), 8);
    EXPECT_FALSE(At("Panel/Hidden").activeSelf());
    EXPECT_TRUE(At("Panel/Ok").activeSelf());
}

TEST_F(UiInstantiateTest, ReadsTheRectangles) {
    // With anchors at opposite corners the size is added to the parent's: on a 1280 by 720 canvas,
    // 1280 - 40 = 1240 and 720 - 20 = 700, centred, which leaves margins of 20 and 10.
    EXPECT_EQ(panel->Rect(), QRectF(20, 10, 1240, 700));
    // The y axis points up and a rectangle's y is its lower edge. The panel's top is at 710, so
    // the title's top is 710 - 10 = 700 and its bottom 660; its x is the middle, 640, less half of
    // 300.
    EXPECT_EQ(At("Panel/Title").Rect(), QRectF(490, 660, 300, 40));
    // Ok gives no geometry, so this is the default: 100 by 100, centred on the parent's middle at
    // (640, 360).
    EXPECT_EQ(At("Panel/Ok").Rect(), QRectF(590, 310, 100, 100));
}

TEST_F(UiInstantiateTest, ReadsImageAndText) {
    const platform::Image& image = *panel->image();
    // Eight hex digits put alpha first, so "#80ff0000" is pure red with alpha 0x80 = 128.
    EXPECT_EQ(image.color(), QColor(255, 0, 0, 128));
    ASSERT_NE(image.texture(), nullptr);
    EXPECT_EQ(image.texture()->path(), "Texture/cardBack");
    EXPECT_TRUE(image.blocksTouches());
    EXPECT_FLOAT_EQ(image.cornerRadius(), 8);

    const platform::Text& title = *At("Panel/Title").text();
    EXPECT_EQ(title.text(), QString::fromUtf8("デッキ"));
    EXPECT_FLOAT_EQ(title.size(), 30);
    EXPECT_EQ(title.color(), QColor(0xff, 0xcc, 0));
    EXPECT_EQ(title.align(), platform::Text::Align::Left);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(At("Panel/Ok").text()->text(), "OK");
    EXPECT_FALSE(At("Panel/Ok").button()->interactable());
}

TEST_F(UiInstantiateTest, TogglesJoinTheGroupTheyName) {
    platform::Toggle& fire = *At("Panel/Fire").toggle();
    platform::Toggle& water = *At("Panel/Tabs/Water").toggle();
    EXPECT_EQ(fire.group(), At("Panel/Tabs").toggleGroup());
    EXPECT_EQ(water.group(), fire.group());
    EXPECT_TRUE(fire.isOn());
    // Turning Water on must switch Fire off, which shows that both are really registered with the
    // group and don't just point at it.
    water.SetIsOn(true);
    EXPECT_FALSE(fire.isOn());
}

TEST_F(UiInstantiateTest, ReadsDropdownInputFieldScrollViewAndLayout) {
    const platform::Dropdown& deck = *At("Panel/Deck").dropdown();
    EXPECT_EQ(deck.options(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(deck.value(), 1);
    // The caption is named relative to the drop-down ("Label"), as the scroll view's parts are to
    // theirs, whereas a toggle's group is given by its path from the root ("Panel/Tabs").
    EXPECT_EQ(deck.caption().get(), &At("Panel/Deck/Label"));
    // Label's own text is empty in the JSON; "B" is option 1, written there by the drop-down.
    EXPECT_EQ(At("Panel/Deck/Label").text()->text(), "B");

    const platform::InputField& field = *At("Panel/DeckName").inputField();
    EXPECT_EQ(field.text(), "mine");
    EXPECT_EQ(field.placeholder(), "name");
    EXPECT_TRUE(field.multiLine());
    EXPECT_EQ(field.content(), platform::InputField::Content::Integer);
    EXPECT_FLOAT_EQ(field.fontSize(), 18);

    const platform::ScrollView& list = *At("Panel/List").scrollView();
    EXPECT_EQ(list.viewport().get(), &At("Panel/List/Viewport"));
    EXPECT_EQ(list.content().get(), &At("Panel/List/Viewport/Content"));

    const platform::LayoutGroup& grid = *At("Panel/List/Viewport/Content").layoutGroup();
    EXPECT_EQ(grid.kind(), platform::LayoutGroup::Kind::Grid);
    EXPECT_FLOAT_EQ(grid.spacing(), 4);
    EXPECT_FLOAT_EQ(grid.padding(), 2);
    EXPECT_EQ(grid.cellSize(), QSizeF(60, 80));
}

TEST_F(UiInstantiateTest, InstantiatesUnderAParent) {
    UiElement* row = ui.Instantiate(Parse(R"({"name": "Row", "children": [{"name": "Label"}]})"),
                                    &At("Panel/List/Viewport/Content"));
    EXPECT_EQ(row->path(), "Panel/List/Viewport/Content/Row");
    // Find on an element searches from that element, so the path leaves out the row's own name.
    EXPECT_EQ(row->Find("Label")->parent(), row);
}

// What an element carries, with its children, as text to compare two trees by.
std::string Describe(const UiElement& element);

// Writes an element and its subtree on one line, children in order; Ok in kPanel gives
// Ok[Text,Button](590 310 100 100)'OK'. Colours, toggle groups and captions are left out, so equal
// strings say nothing about those.
QString DescribeTree(const UiElement& element) {
    QString out = element.name() + "[" + element.kinds().join(',') + "]";
    const QRectF rect = element.Rect();
    out += QStringLiteral("(%1 %2 %3 %4)")
               .arg(rect.x())
               .arg(rect.y())
               .arg(rect.width())
               .arg(rect.height());
    if (element.text())
        out += "'" + element.text()->text() + "'";
    if (element.toggle())
        out += element.toggle()->isOn() ? "on" : "off";
    out += element.activeSelf() ? "" : " hidden";
    for (int i = 0; i < element.childCount(); ++i)
        out += "{" + DescribeTree(*element.child(i)) + "}";
    return out;
}

// Gives std::string because gtest prints it readably when two descriptions differ.
std::string Describe(const UiElement& element) {
    return DescribeTree(element).toStdString();
}

// A template read once builds the same tree each time, and no two share an element.
TEST(UiInstantiate, ATemplateBuildsTheSameTreeEachTime) {
    // Each tree gets a Ui of its own, so a path such as "Panel/Tabs" names one element in each.
    Ui ui, otherUi, fromJson;
    const platform::UiTemplate read(Parse(kPanel));
    UiElement* first = read.Instantiate(ui, nullptr);
    UiElement* second = read.Instantiate(otherUi, nullptr);
    const std::string direct = Describe(*fromJson.Instantiate(Parse(kPanel), nullptr));
    EXPECT_EQ(Describe(*first), direct);
    EXPECT_EQ(Describe(*second), direct);
    first->Find("Title")->text()->SetText("changed");
    EXPECT_EQ(second->Find("Title")->text()->text(), QString::fromUtf8("デッキ"));
    // Both images come from the same texture path, yet each tree holds its own texture object.
    EXPECT_NE(first->image()->texture(), second->image()->texture());
    // The links must be resolved anew for each tree; one kept from the first would point into the
    // other Ui.
    EXPECT_EQ(second->Find("Deck")->dropdown()->caption().get(), second->Find("Deck/Label"));
    EXPECT_EQ(second->Find("List")->scrollView()->content().get(),
              second->Find("List/Viewport/Content"));
}

TEST(UiInstantiate, ResourcesReadEachTemplateOnce) {
    // The macro has to expand to a string literal, since QStringLiteral takes nothing else.
    platform::Resources resources(QStringLiteral(SOLOTABLE_TEST_ASSETS));
    const platform::UiTemplate* row = resources.LoadUiTemplate("Prefab/cardIcon");
    ASSERT_NE(row, nullptr);
    // The same pointer comes back, so the template belongs to resources and is valid no longer
    // than it.
    EXPECT_EQ(resources.LoadUiTemplate("Prefab/cardIcon"), row);
    EXPECT_EQ(resources.LoadUiTemplate("Prefab/none"), nullptr);
    // A name that climbs out of its folder with ".." yields null, just like an unknown one.
    EXPECT_EQ(resources.LoadUiTemplate("Prefab/../screens/main"), nullptr);
    Ui ui;
    EXPECT_EQ(Describe(*row->Instantiate(ui, nullptr)),
              Describe(*ui.Instantiate(resources.LoadTemplate("Prefab/cardIcon"), nullptr)));
}

TEST(UiInstantiate, MalformedValuesFallBackToTheDefaults) {
    using Check = std::function<void(const UiElement&)>;
    // Every entry is well-formed JSON, as Parse demands; only the type, length or wording of a
    // value is wrong.
    const std::pair<const char*, Check> cases[] = {
        {R"({"name": "X", "position": [1]})",
         [](const UiElement& e) { EXPECT_EQ(e.anchoredPosition(), QPointF(0, 0)); }},
        {R"({"name": "X", "size": "big"})",
         [](const UiElement& e) { EXPECT_EQ(e.sizeDelta(), QSizeF(100, 100)); }},
        {R"({"name": "X", "anchor": [0, 0, 0], "pivot": ["a", 1]})",
         [](const UiElement& e) {
             // A pair must have exactly two numbers or it is dropped as a whole: the three-number
             // anchor isn't cut to two, and the valid 1 in the pivot isn't kept beside a default.
             EXPECT_EQ(e.anchorMin(), QPointF(0.5, 0.5));
             EXPECT_EQ(e.anchorMax(), QPointF(0.5, 0.5));
             EXPECT_EQ(e.pivot(), QPointF(0.5, 0.5));
         }},
        {R"({"name": 5, "active": "no"})",
         [](const UiElement& e) {
             EXPECT_EQ(e.name(), "");
             EXPECT_TRUE(e.activeSelf());
         }},
        {R"({"name": "X", "image": {"color": "notacolor", "texture": 3}})",
         [](const UiElement& e) {
             EXPECT_EQ(e.image()->color(), QColor(Qt::white));
             EXPECT_EQ(e.image()->texture(), nullptr);
         }},
        {R"({"name": "X", "text": "plain"})",
         [](const UiElement& e) { EXPECT_EQ(e.text(), nullptr); }},
        {R"({"name": "X", "text": {"align": "middle", "size": "big"}})",
         [](const UiElement& e) {
             EXPECT_EQ(e.text()->align(), platform::Text::Align::Center);
             EXPECT_FLOAT_EQ(e.text()->size(), 24);
         }},
        {R"({"name": "X", "children": {"name": "Y"}})",
         [](const UiElement& e) { EXPECT_EQ(e.childCount(), 0); }},
        {R"({"name": "X", "children": [3, {"name": "Y"}]})",
         [](const UiElement& e) { EXPECT_EQ(e.childCount(), 1); }},
        {R"({"name": "X", "dropdown": {"options": "A", "value": "2"}})",
         [](const UiElement& e) {
             EXPECT_TRUE(e.dropdown()->options().isEmpty());
             EXPECT_EQ(e.dropdown()->value(), 0);
         }},
        {R"({"name": "X", "toggle": {"group": "Nowhere"}})",
         [](const UiElement& e) { EXPECT_EQ(e.toggle()->group(), nullptr); }},
        {R"({"name": "X", "layout": {"kind": "spiral", "cell": [1]}})",
         [](const UiElement& e) {
             // An unknown kind still creates the layout group, as a vertical one. That differs
             // from "text": "plain" above, where a value that isn't an object creates no widget.
             EXPECT_EQ(e.layoutGroup()->kind(), platform::LayoutGroup::Kind::Vertical);
             EXPECT_EQ(e.layoutGroup()->cellSize(), QSizeF(100, 100));
         }},
    };
    for (const auto& [json, check] : cases) {
        SCOPED_TRACE(json);
        Ui ui;
        const UiElement* element = ui.Instantiate(Parse(json), nullptr);
        // ASSERT leaves the whole test on null, so later cases don't run; the check could not
        // dereference the element anyway.
        ASSERT_NE(element, nullptr);
        check(*element);
    }
}

} // namespace
