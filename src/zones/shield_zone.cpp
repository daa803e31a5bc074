/*
 * Gives each single-face card it receives a Shield of its own, with a node under this zone and a
 * number label on the screen. The shields and the labels are paired by index, so both lists grow
 * in AddCard and shrink together when a shield runs empty. DisplayCard centres the row and then
 * has PlaceLabels follow it, so it comes after each change to the lists.
 */
#include "zones/shield_zone.h"

#include "cards/card.h"
#include "cards/card_labels.h"
#include "cards/function_instance.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/hyperdimension.h"
#include "zones/shield.h"

#include <algorithm>

namespace {
// The labels sit this far in front of their shields, toward the player.
constexpr float labelOffset = 1.7f;
} // namespace

ShieldZone::ShieldZone(platform::Node* node) : Zone(node) {
    cardLimit = 100;
    Padding = 0.1f;
    if (platform::UiElement* element =
            platform::Engine::Get().ui().Find(QStringLiteral("ShieldNum")))
        shieldNum = element->ref();
}

ShieldZone::~ShieldZone() = default;

Shield* ShieldZone::NewShield() {
    // Shields whose node is gone are freed here, when the next one is made, and not while they are
    // being emptied. The pointer returned below stays valid when made_ grows, because only the
    // unique_ptr moves.
    std::erase_if(made_, [](const std::unique_ptr<Shield>& shield) { return !shield->zone; });
    made_.push_back(std::make_unique<Shield>());
    Shield* shield = made_.back().get();
    ++Shield::count;
    shield->name = QString::number(Shield::count);
    return shield;
}

void ShieldZone::AddCard(Card* card) {
    // Multi-face cards are passed on and never become a shield; without a hyperdimension zone the
    // card stays where it is.
    if (card->IsMultiFace()) {
        if (FunctionInstance::hyperdimension)
            FunctionInstance::hyperdimension->AddCard(card);
        return;
    }
    Shield* shield = NewShield();
    shield->AddCard(card);
    shields.append(shield);
    CreateUIText();
    shield->zone.SetParent(zone, false);
    DisplayCard();
}

void ShieldZone::RemoveCard(Card* card) {
    cards.removeOne(card);
    DisplayCard();
}

void ShieldZone::Move(Card* card, Zone* destination) {
    MoveShield(card, destination);
}

void ShieldZone::MoveShield(Card* card, Zone* destination) {
    // A card whose current zone is not a Shield is left alone.
    if (auto* shield = dynamic_cast<Shield*>(card->current))
        MoveShield(shield, destination);
}

void ShieldZone::MoveShield(Shield* shield, Zone* destination) {
    // Counts down because the list can shrink as cards leave: three cards go as 2, 1, 0, and no
    // index is skipped.
    for (qsizetype i = shield->cards.size() - 1; i >= 0; --i)
        shield->MoveBasic(shield->cards[i], destination);
    // Does nothing if the shield already left the row when its last card went.
    shields.removeOne(shield);
    shield->zone.Destroy();
    DisplayCard();
}

void ShieldZone::CreateUIText() {
    platform::Engine& engine = platform::Engine::Get();
    const QJsonObject prefab = engine.resources().LoadTemplate(QStringLiteral("Prefab/Text"));
    platform::UiElement* parent = shieldNum.get();
    platform::UiRef label;
    if (!prefab.isEmpty() && parent)
        label = engine.ui().Instantiate(prefab, parent)->ref();
    // An empty reference is appended even when no label could be made, so label i still belongs to
    // shield i.
    uiText.append(label);
}

void ShieldZone::DeleteUIText() {
    if (uiText.isEmpty())
        return;
    uiText.takeFirst().Destroy();
}

void ShieldZone::DisplayCard() {
    const qsizetype n = shields.size();
    const qsizetype m = std::min<qsizetype>(n, cardLimit);
    const float step = Padding + CardWidth;
    for (qsizetype i = 0; i < n; ++i) {
        // Centres the row on x = 0: three shields sit at -step, 0 and step, four at -1.5, -0.5,
        // 0.5 and 1.5 steps.
        const float x =
            step * static_cast<float>(i % cardLimit) - step * static_cast<float>(m - 1) / 2;
        shields[i]->zone.SetLocalPosition(QVector3D(x, 0, 0));
    }
    PlaceLabels();
}

void ShieldZone::PlaceLabels() {
    const platform::Camera* camera = platform::Engine::Get().scene().mainCamera();
    for (qsizetype i = 0; i < shields.size(); ++i) {
        Shield* shield = shields[i];
        platform::UiElement* label = i < uiText.size() ? uiText[i].get() : nullptr;
        const platform::Node* node = shield->zone.get();
        if (!label || !node)
            continue;
        // Without a camera the labels keep their position but still get their number and width.
        if (camera) {
            const QVector3D point =
                camera->WorldToScreenPoint(node->worldPosition() + QVector3D(0, 0, -labelOffset));
            label->SetScreenPosition(QPointF(point.x(), point.y()));
        }
        if (platform::Text* text = label->text()) {
            text->SetText(shield->name);
            // The width follows the text, so a label going from 9 to 10 widens while its height
            // stays.
            label->SetSizeDelta(QSizeF(CardLabels::TextWidth(shield->name, text->size()),
                                       label->sizeDelta().height()));
        }
    }
}

void ShieldZone::DoubleClick(Card* card) {
    (void)card;
}
