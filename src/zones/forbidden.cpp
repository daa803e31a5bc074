#include "zones/forbidden.h"

#include "cards/card.h"
#include "cards/card_labels.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/graveyard.h"

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {

struct Placement {
    QVector3D position;
    QVector3D rotation;
};

// The special cards lie face up; the seals, a half turn about x from them, face down.
constexpr QVector3D pulseRotation(90, 0, 0);
constexpr QVector3D starPartRotation(90, 90, 0);
constexpr QVector3D starPosition(0, 0, 6);
constexpr float kLabelSize = 16;
// How far a label may move from its card, in halves of its height.
constexpr int kReach = 5;
constexpr float kLineHeight = 1.4f;

constexpr Placement pulseSeals[] = {
    {{1.5f, 0.04f, 1.5f}, {-90, 45, 0}},   {{1.5f, 0.04f, -1.5f}, {-90, -45, 0}},
    {{1.5f, 0.04f, 0}, {-90, 0, 0}},       {{-1.5f, 0.04f, 1.5f}, {-90, -45, 0}},
    {{-1.5f, 0.04f, -1.5f}, {-90, 45, 0}}, {{-1.5f, 0.04f, 0}, {-90, 0, 0}},
};

constexpr Placement starSeals[] = {
    {{2.5f, 0.04f, 1.75f}, {-90, -45, 0}},
    {{2.5f, 0.04f, -1.75f}, {-90, 45, 0}},
    {{-2.5f, 0.04f, 1.75f}, {-90, 45, 0}},
    {{-2.5f, 0.04f, -1.75f}, {-90, -45, 0}},
};

struct StarPart {
    QVector3D position;
    const char16_t* label;
};

constexpr StarPart starParts[] = {
    {{0, 0.04f, 0}, u"FFF"},       {{-1.25f, 0, 0.875f}, u"1111"}, {{-1.25f, 0, -0.875f}, u"2222"},
    {{1.25f, 0, 0.875f}, u"スレ"}, {{1.25f, 0, -0.875f}, u"爆発"},
};

void Place(Card* card, const QVector3D& position, const QVector3D& rotation) {
    card->cardObject.SetLocalPosition(position);
    card->cardObject.SetWorldRotation(QQuaternion::fromEulerAngles(rotation));
}

void Place(const QList<Card*>& cards, std::span<const Placement> placements) {
    for (qsizetype i = 0; i < cards.size() && i < qsizetype(placements.size()); ++i)
        Place(cards[i], placements[i].position, placements[i].rotation);
}

} // namespace

Forbidden::Forbidden(platform::Node* node) : Zone(node) {
    if (platform::UiElement* element =
            platform::Engine::Get().ui().Find(QStringLiteral("Canvas/Forbidden")))
        forbiddenUI = element->ref();
}

Forbidden::~Forbidden() = default;

void Forbidden::SetPulse() {
    FreeGoneCards();
    pulse = Pulse();
    Pulse& layout = *pulse;
    layout.trs = NewLayoutNode(QStringLiteral("pulse"))->ref();
    layout.main = NewSpecialCard(QStringLiteral("8"), layout.trs);
    Place(layout.main, QVector3D(0, 0, 0), pulseRotation);
    if (!createUI[1]) {
        CreateLabel(*layout.main, QStringLiteral("鼓動"));
        createUI[1] = true;
    }
    TakeSeals(layout.seal, layout.trs, std::size(pulseSeals));
    Place(layout.seal, pulseSeals);
}

void Forbidden::SetStar() {
    FreeGoneCards();
    star = Star();
    Star& layout = *star;
    layout.trs = NewLayoutNode(QStringLiteral("star"))->ref();
    layout.trs.SetLocalPosition(starPosition);
    for (const StarPart& part : starParts) {
        Card* card = NewSpecialCard(QStringLiteral("12"), layout.trs);
        Place(card, part.position, starPartRotation);
        layout.main << card;
    }
    if (!createUI[0]) {
        for (qsizetype i = 0; i < layout.main.size(); ++i)
            CreateLabel(*layout.main[i], QString::fromUtf16(starParts[i].label));
        createUI[0] = true;
    }
    TakeSeals(layout.seal, layout.trs, std::size(starSeals));
    Place(layout.seal, starSeals);
}

platform::Node* Forbidden::NewLayoutNode(const QString& name) {
    platform::Node* node = platform::Engine::Get().scene().CreateNode(name);
    node->SetParent(zone.get(), false);
    return node;
}

Card* Forbidden::NewSpecialCard(const QString& colorText, const platform::NodeRef& trs) {
    made_.push_back(std::make_unique<Card>(QString(), colorText));
    Card* card = made_.back().get();
    card->cardObject.SetParent(trs, false);
    card->current = this;
    return card;
}

// From the bottom of the deck, as many as it holds up to count.
void Forbidden::TakeSeals(QList<Card*>& seal, const platform::NodeRef& trs, int count) {
    Deck* deck = FunctionInstance::deck;
    for (int i = 0; i < count && deck && !deck->cards.isEmpty(); ++i) {
        Card* card = deck->cards.first();
        deck->RemoveCard(card);
        seal << card;
        card->cardObject.SetParent(trs, false);
        card->current = this;
    }
}

// Placed where the main camera sees the card now, as narrow as its text.
void Forbidden::CreateLabel(const Card& card, const QString& text) {
    platform::Engine& engine = platform::Engine::Get();
    const QJsonObject prefab = engine.resources().LoadTemplate(QStringLiteral("Prefab/Text"));
    const platform::Node* node = card.cardObject.get();
    if (prefab.isEmpty() || !forbiddenUI || !node)
        return;
    platform::UiElement* label = engine.ui().Instantiate(prefab, forbiddenUI.get());
    labelPlaces_.emplace_back(label->ref(), node->worldPosition());
    if (platform::Text* caption = label->text()) {
        caption->SetText(text);
        // Smaller than the template's: the layouts' cards are small and lie close together.
        caption->SetSize(kLabelSize);
        label->SetSizeDelta(
            QSizeF(CardLabels::TextWidth(text, kLabelSize), kLabelSize * kLineHeight));
    }
    PlaceLabels();
}

// The star's five labels stand on cards that overlap: each label that would lie over one
// placed before it moves away from the middle of the labels until it is clear, and stays
// inside the window.
void Forbidden::PlaceLabels() {
    const platform::Engine& engine = platform::Engine::Get();
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!camera)
        return;
    std::vector<std::pair<platform::UiElement*, QPointF>> labels;
    QPointF middle;
    for (const auto& [ref, place] : labelPlaces_) {
        if (platform::UiElement* label = ref.get()) {
            const QVector3D point = camera->WorldToScreenPoint(place);
            labels.emplace_back(label, QPointF(point.x(), point.y()));
            middle += labels.back().second;
        }
    }
    if (labels.empty())
        return;
    middle /= double(labels.size());
    // Inside the 3D area, so a label pushed outward does not go under a button.
    const platform::UiElement* view = engine.ui().Find(QStringLiteral("TableView"));
    const QRectF window =
        view ? view->ScreenRect() : QRectF(QPointF(0, 0), QSizeF(engine.ui().screenSize()));
    std::vector<QRectF> taken = CardLabels::LabelsUnder({"ShieldNum"});
    for (const auto& [label, point] : labels)
        if (const std::optional<QRectF> rect =
                PlaceClear(*label, point, point - middle, window, taken))
            taken.push_back(*rect);
}

// Outward first, then turning to either side, in steps of half the label's height; a label
// with no clear place within reach waits hidden, as a card's name label does. The places
// are tried on paper and only the one taken is set, so a table that stands still changes
// nothing from frame to frame.
std::optional<QRectF> Forbidden::PlaceClear(platform::UiElement& label, const QPointF& point,
                                            const QPointF& away, const QRectF& window,
                                            const std::vector<QRectF>& taken) {
    const double length = std::hypot(away.x(), away.y());
    const double outward = length > 1 ? std::atan2(away.y(), away.x()) : std::numbers::pi / 2;
    const QSizeF size = label.ScreenRect().size();
    const QPointF pivot(label.pivot().x() * size.width(), label.pivot().y() * size.height());
    const double step = size.height() / 2;
    for (const double turn : {0.0, 1.0, -1.0, 2.0, -2.0, 3.0}) {
        const double angle = outward + turn * std::numbers::pi / 3;
        const QPointF direction(std::cos(angle), std::sin(angle));
        for (int i = turn == 0 ? 0 : 1; i <= kReach; ++i) {
            const QPointF at = point + direction * (step * i);
            const QRectF rect(at - pivot, size);
            if (!window.contains(rect))
                break;
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const QRectF& other) { return other.intersects(rect); })) {
                label.SetScreenPosition(at);
                label.SetActive(true);
                return rect;
            }
        }
    }
    label.SetActive(false);
    return std::nullopt;
}

void Forbidden::Reset() {
    FreeGoneCards();
    if (pulse) {
        ReturnSeals(pulse->seal);
        TakeDown(pulse->trs, {pulse->main});
        pulse.reset();
    }
    if (star) {
        ReturnSeals(star->seal);
        TakeDown(star->trs, star->main);
        star.reset();
    }
}

// One by one from the front; MoveBasic takes each off the list.
void Forbidden::ReturnSeals(QList<Card*>& seal) {
    Deck* deck = FunctionInstance::deck;
    while (deck && !seal.isEmpty())
        MoveBasic(seal.first(), deck);
}

// A special card another zone took in belongs to that zone now and stays.
void Forbidden::TakeDown(const platform::NodeRef& trs, const QList<Card*>& specials) {
    for (Card* card : specials)
        if (card->current == this)
            Forget(card);
    trs.Destroy();
}

void Forbidden::Forget(Card* card) {
    TableSelection* selection = FunctionInstance::selection;
    if (!selection)
        return;
    if (selection->targetCard == card)
        selection->targetCard = nullptr;
    selection->targetCardList.removeAll(card);
}

void Forbidden::FreeGoneCards() {
    std::erase_if(made_, [this](const std::unique_ptr<Card>& card) {
        return card->current == this && !card->cardObject && !IsLaidOut(card.get());
    });
}

bool Forbidden::IsLaidOut(const Card* card) const {
    return (pulse && pulse->main == card) || (star && star->main.contains(card));
}

bool Forbidden::IsSeal(const Card* card) const {
    return (pulse && pulse->seal.contains(card)) || (star && star->seal.contains(card));
}

void Forbidden::AddCard(Card* card) {
    (void)card;
}

void Forbidden::RemoveCard(Card* card) {
    if (pulse)
        pulse->seal.removeOne(card);
    if (star)
        star->seal.removeOne(card);
}

void Forbidden::Move(Card* card, Zone* destination) {
    if (card && destination && IsSeal(card))
        MoveBasic(card, destination);
}

void Forbidden::DisplayCard() {}

void Forbidden::DoubleClick(Card* card) {
    if (FunctionInstance::graveyard)
        Move(card, FunctionInstance::graveyard);
}
