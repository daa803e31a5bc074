#include "cards/card_labels.h"

#include "cards/card_screen_rect.h"
#include "cards/card_ui.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// The plate's padding on each side, as the label template draws it.
constexpr float kPadding = 6;
// A card is 1.75 wide.
constexpr float kHalfWidth = 0.875f;

// The card's width as drawn across its middle, where its label stands: the box of a card
// whose sides perspective slants is wider, and neighbours' boxes overlap.
double MiddleWidth(const platform::Node& cardNode, const platform::Camera& camera) {
    const QMatrix4x4 world = cardNode.worldMatrix();
    const QVector3D left = camera.WorldToScreenPoint(world.map(QVector3D(-kHalfWidth, 0, 0)));
    const QVector3D right = camera.WorldToScreenPoint(world.map(QVector3D(kHalfWidth, 0, 0)));
    return std::hypot(right.x() - left.x(), right.y() - left.y());
}

bool Selected(const platform::Node& cardNode) {
    for (int i = 0; i < cardNode.childCount(); ++i) {
        const platform::Node* child = cardNode.child(i);
        if (child->name() == u"CardSelection")
            return child->activeSelf();
    }
    return false;
}

bool Overlaps(const QRectF& rect, const std::vector<QRectF>& taken) {
    return std::any_of(taken.begin(), taken.end(),
                       [&](const QRectF& other) { return other.intersects(rect); });
}

} // namespace

float CardLabels::TextWidth(const QString& text, float fontSize) {
    float width = 2 * kPadding;
    for (const QChar ch : text)
        width += (ch.unicode() >= 0x2E80 ? 1.0f : 0.6f) * fontSize;
    return width;
}

namespace {

// Where a node comes in a depth-first walk of its tree: the places among their siblings of
// it and its ancestors, from the root down. A card lies a few levels deep, so this takes no
// allocation.
using TreePlace = QVarLengthArray<int, 12>;

TreePlace PlaceOf(const platform::Node& node) {
    TreePlace place;
    for (const platform::Node* at = &node; at->parent(); at = at->parent())
        place.push_back(at->siblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

// The labels whose text is on, of cards on active nodes, in the order of the scene's list of
// behaviours (its nodes depth first), which the sort below keeps for cards of one size.
std::vector<CardUI*> ShownInTreeOrder() {
    std::vector<std::pair<TreePlace, CardUI*>> shown;
    shown.reserve(CardUI::textsOn().size());
    for (CardUI* label : CardUI::textsOn())
        if (const platform::Node* node = label->node(); node && node->activeInHierarchy())
            shown.emplace_back(PlaceOf(*node), label);
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(),
                                            b.first.end());
    });
    std::vector<CardUI*> labels;
    labels.reserve(shown.size());
    for (const auto& entry : shown)
        labels.push_back(entry.second);
    return labels;
}

#ifndef QT_NO_DEBUG
// The same labels found by a walk of the scene's behaviours, for debug builds to check with.
std::vector<CardUI*> ShownByTheWalk() {
    std::vector<CardUI*> labels;
    for (platform::Behaviour* behaviour : platform::Engine::Get().scene().behavioursOfActiveNodes())
        if (auto* label = dynamic_cast<CardUI*>(behaviour);
            label && label->label() && label->label()->text() && label->label()->text()->enabled())
            labels.push_back(label);
    return labels;
}
#endif

} // namespace

std::vector<CardLabels::Entry> CardLabels::Collect() const {
    std::vector<Entry> entries;
    const platform::Camera* camera = platform::Engine::Get().scene().mainCamera();
    if (!camera)
        return entries;
    const std::vector<CardUI*> shown = ShownInTreeOrder();
#ifndef QT_NO_DEBUG
    std::vector<CardUI*> withText;
    for (CardUI* label : shown)
        if (label->label() && label->label()->text() && label->label()->text()->enabled())
            withText.push_back(label);
    Q_ASSERT(withText == ShownByTheWalk());
#endif
    for (CardUI* label : shown) {
        const platform::Node* node = label->node();
        platform::UiElement* element = label->label();
        const platform::Text* text = element ? element->text() : nullptr;
        if (!text || !text->enabled())
            continue;
        const QRectF card = CardScreenRect(*node, *camera);
        if (!card.isEmpty())
            entries.push_back({label, element, card, MiddleWidth(*node, *camera), Selected(*node)});
    }
    // The selected card first, then the larger cards, which a player reads first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.selected != b.selected)
            return a.selected;
        return a.card.width() * a.card.height() > b.card.width() * b.card.height();
    });
    return entries;
}

// The table's other labels (shield numbers, the forbidden layouts' names, the zones'
// captions) stand where their zones put them; a name label keeps off them.
std::vector<QRectF> CardLabels::LabelsUnder(std::initializer_list<const char*> groups) {
    std::vector<Group> found;
    for (const char* path : groups)
        found.push_back({path, {}});
    return LabelsUnder(found);
}

std::vector<QRectF> CardLabels::LabelsUnder(std::span<Group> groups) {
    std::vector<QRectF> rects;
    const platform::Ui& ui = platform::Engine::Get().ui();
    for (Group& found : groups) {
        if (!found.element)
            found.element = ui.FindRef(QString::fromLatin1(found.path));
        const platform::UiElement* group = found.element.get();
        if (!group || !group->activeInHierarchy())
            continue;
        for (int i = 0; i < group->childCount(); ++i) {
            const platform::UiElement* label = group->child(i);
            const platform::Text* text = label->text();
            if (label->activeSelf() && text && !text->text().isEmpty())
                rects.push_back(label->ScreenRect());
        }
    }
    return rects;
}

void CardLabels::LateUpdate() {
    std::vector<QRectF> taken = LabelsUnder(groups_);
    for (const Entry& entry : Collect()) {
        const bool placed = Place(entry, taken);
        entry.element->SetActive(placed);
        if (placed && entry.selected && entry.element->parent() &&
            entry.element->siblingIndex() != entry.element->parent()->childCount() - 1)
            entry.element->SetAsLastSibling();
    }
}

// The label keeps the place its card puts it at; only its width is its own, so that it
// reads as one card's name, and a label that would lie over another one or off the screen
// waits hidden.
bool CardLabels::Place(const Entry& entry, std::vector<QRectF>& taken) const {
    platform::UiElement* element = entry.element;
    const platform::Ui& ui = *element->ui();
    const float scale = ui.scale();
    const QSizeF units = element->sizeDelta();
    const double wanted = TextWidth(element->text()->text(), element->text()->size()) * scale;
    const double width = entry.selected ? wanted : std::min(wanted, entry.width);
    element->SetSizeDelta(QSizeF(width / scale, units.height()));
    const QRectF rect = element->ScreenRect();
    const QRectF window(QPointF(0, 0), QSizeF(ui.screenSize()));
    // Too narrow for a character and the ellipsis, a plate would say nothing.
    const double least = (2 * kPadding + 1.6 * element->text()->size()) * scale;
    if ((width < least && width < wanted) || !window.contains(rect) || Overlaps(rect, taken))
        return false;
    taken.push_back(rect);
    return true;
}
