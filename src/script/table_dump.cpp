#include "script/table_dump.h"

#include "core/card.h"
#include "core/function_instance.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "play_ui/ui.h"
#include "script/state_dump.h"
#include "script/table_card_resolver.h"
#include "view/card_ui.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace script {

namespace {

bool ElementShown(const QString& name) {
    const platform::UiElement* element = platform::Engine::Get().ui().Find(name);
    return element && element->activeInHierarchy();
}

QJsonObject Label(const platform::UiRef& label) {
    const platform::UiElement* element = label.get();
    const platform::Text* text = element ? element->text() : nullptr;
    return QJsonObject{
        {"text", text ? QJsonValue(text->text()) : QJsonValue(QJsonValue::Null)},
        {"shown", element && element->activeInHierarchy() && (!text || text->enabled())},
    };
}

} // namespace

QJsonObject TableDump::Build() {
    return QJsonObject{
        {"deck", Cards(FunctionInstance::deck)},
        {"hand", Cards(FunctionInstance::hand)},
        {"mana", Cards(FunctionInstance::mana)},
        {"graveyard", Cards(FunctionInstance::graveyard)},
        {"hyperdimension", Cards(FunctionInstance::hyperdimension)},
        {"shields", Shields()},
        {"creatures", QJsonArray()},
        {"combined", QJsonArray()},
        {"forbidden", QJsonObject{{"pulse", QJsonValue::Null}, {"star", QJsonValue::Null}}},
        {"ui", Controls()},
        {"cardTable", QJsonObject{{"open", false}, {"select", false}, {"rows", QJsonArray()}}},
        {"combine", Dialog()},
        {"overlay", Dialog()},
    };
}

QJsonObject TableDump::CardState(const Card& card) {
    const platform::Node* node = card.cardObject.get();
    const CardUI* label = card.cardUI();
    const QVector3D origin;
    return QJsonObject{
        {"name", card.name},
        {"color", card.color},
        {"isTapped", card.isTapped},
        {"isFlipped", card.isFlipped},
        {"position", StateDump::Vector(node ? node->localPosition() : origin)},
        {"world", StateDump::Vector(node ? node->worldPosition() : origin)},
        {"facing", StateDump::Vector(node ? node->TransformDirection({0, 0, -1}) : origin)},
        {"top", StateDump::Vector(node ? node->TransformDirection({0, 1, 0}) : origin)},
        {"selected", card.selected()},
        {"label", QJsonObject{{"shown", label && label->shown()},
                              {"text", label ? label->cardName : card.name}}},
    };
}

QJsonArray TableDump::Cards(const Zone* zone) {
    QJsonArray cards;
    if (zone)
        for (const Card* card : zone->cards)
            cards.append(CardState(*card));
    return cards;
}

QJsonArray TableDump::Shields() {
    QJsonArray shields;
    const ShieldZone* shieldZone = FunctionInstance::shieldZone;
    if (!shieldZone)
        return shields;
    const auto& labels = shieldZone->labels();
    for (qsizetype i = 0; i < shieldZone->shields.size(); ++i) {
        const Shield* shield = shieldZone->shields[i];
        const platform::Node* node = shield->zone.get();
        shields.append(QJsonObject{
            {"name", shield->name},
            {"position", StateDump::Vector(node ? node->localPosition() : QVector3D())},
            {"label", i < labels.size() ? Label(labels[i]) : Label(platform::UiRef())},
            {"cards", Cards(shield)},
        });
    }
    return shields;
}

QJsonObject TableDump::Controls() {
    const UI* ui = FunctionInstance::ui;
    const std::optional<CardPath> target =
        ui ? TableCardResolver::PathOf(ui->targetCard) : std::nullopt;
    return QJsonObject{
        {"targetCard", target ? QJsonValue(target->ToString()) : QJsonValue(QJsonValue::Null)},
        {"selectSingle", UI::selectSingle},
        {"moveCover", ElementShown(QStringLiteral("MoveCover"))},
        {"otherCover", ElementShown(QStringLiteral("OtherCover"))},
        {"special", ElementShown(QStringLiteral("Special"))},
    };
}

QJsonObject TableDump::Dialog() {
    return QJsonObject{{"open", false}, {"options", QJsonArray()}, {"value", 0}};
}

} // namespace script
