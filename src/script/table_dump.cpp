/*
 * Builds the table section of the dump by reading the zones, battle, dialogs and journal of the
 * running table, with empty, zero or null values for what is absent. Build is the entry point: it
 * prepares the screen measurement, shares it through the file-level sight pointer and then gathers
 * the sections, whose cards go through CardState. That pointer is set only while Build runs, so
 * CardState called on its own leaves out the measured values. Where a section refers to a card
 * instead of describing it, TableCardResolver supplies its path.
 */
#include "script/table_dump.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "cards/selection_frame.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "deckfile/game_seed.h"
#include "journal/journal.h"
#include "platform/camera.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "script/card_sight.h"
#include "script/screen_cover.h"
#include "script/state_dump.h"
#include "script/table_card_resolver.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <cmath>
#include <optional>

namespace script {

namespace {

// How the cards are seen in the dump being built.
const CardSight* sight = nullptr;

// A null element gives a rectangle of four zeros, so callers can pass on a missing element
// unchecked.
QJsonArray ScreenRectOf(const platform::UiElement* element) {
    return StateDump::Rect(element ? element->ScreenRect() : QRectF());
}

// Describes a label that may be missing: text is null when there is no Text, and an absent element
// also counts as not shown with an empty rectangle. An element that has a Text is shown only if
// that Text is enabled as well as the element active.
QJsonObject Label(const platform::UiRef& label) {
    const platform::UiElement* element = label.get();
    const platform::Text* text = element ? element->text() : nullptr;
    return QJsonObject{
        {"text", text ? QJsonValue(text->text()) : QJsonValue(QJsonValue::Null)},
        {"shown", element && element->activeInHierarchy() && (!text || text->enabled())},
        {"rect", ScreenRectOf(element)},
    };
}

QJsonArray Faces(const HyperdimensionCard& card) {
    QJsonArray faces;
    // The loop runs over names and indexes colors beside it, so colors must hold at least as many
    // entries.
    for (qsizetype i = 0; i < card.names.size(); ++i)
        faces.append(QJsonObject{{"name", card.names[i]}, {"color", card.colors[i]}});
    return faces;
}

QJsonArray CardStates(const QList<Card*>& cards) {
    QJsonArray list;
    for (const Card* card : cards)
        list.append(TableDump::CardState(*card));
    return list;
}

// Both keys are written even when a layout is absent, with null in its place, so a reader can tell
// no layout from a layout with empty lists.
QJsonObject ForbiddenLayouts() {
    const Forbidden* forbidden = FunctionInstance::forbidden;
    QJsonValue pulse = QJsonValue::Null;
    QJsonValue star = QJsonValue::Null;
    if (forbidden && forbidden->pulse)
        pulse = QJsonObject{{"main", TableDump::CardState(*forbidden->pulse->main)},
                            {"seal", CardStates(forbidden->pulse->seal)}};
    if (forbidden && forbidden->star)
        star = QJsonObject{{"main", CardStates(forbidden->star->main)},
                           {"seal", CardStates(forbidden->star->seal)}};
    return QJsonObject{{"pulse", pulse}, {"star", star}};
}

QJsonValue OptionalSeed(std::optional<quint32> seed) {
    // Widened to a signed 64-bit number so that the full unsigned range survives: 4294967295 stays
    // itself, where a 32-bit int would turn it into -1.
    return seed ? QJsonValue(static_cast<qint64>(*seed)) : QJsonValue(QJsonValue::Null);
}

// Keeps the battle's own order, because the index that CombinedIndex writes for each creature
// counts along this same list.
QJsonArray CombinedCreatures() {
    QJsonArray list;
    if (const Battle* battle = FunctionInstance::battle) {
        for (const Battle::CombinedCreature* combined : battle->combinedCreatures()) {
            const platform::Node* core = combined->coreObject.get();
            list.append(QJsonObject{
                {"width", combined->width},
                {"height", combined->height},
                {"position", StateDump::Vector(core ? core->localPosition() : QVector3D())},
                {"isTapped", combined->tapped()},
            });
        }
    }
    return list;
}

QJsonValue CombinedIndex(const Battle& battle, const Creature& creature) {
    // A creature that belongs to no listed combination gives -1 here, which is written as null.
    // Index 0 is a real position and must stay distinct from that.
    const qsizetype index = battle.combinedCreatures().indexOf(creature.combinedCreature);
    return index < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(static_cast<qint64>(index));
}

QJsonObject CombineDialog() {
    const Combine* combine = FunctionInstance::combine;
    const platform::UiElement* root = combine ? combine->combine.get() : nullptr;
    const platform::Dropdown* target = combine ? combine->Target() : nullptr;
    // Without a dropdown the options are empty and value is 0, so value means a choice only when
    // options has entries.
    return QJsonObject{
        {"open", root && root->activeInHierarchy()},
        {"options", target ? QJsonArray::fromStringList(target->options()) : QJsonArray()},
        {"value", target ? target->value() : 0},
    };
}

QJsonObject OverlayDialog() {
    const Overlay* overlay = FunctionInstance::overlay;
    const platform::UiElement* root = overlay ? overlay->overlay.get() : nullptr;
    // Here the dropdown is reached through its element, so the overlay, the element and its
    // dropdown are each checked before the next step.
    const platform::UiElement* element = overlay ? overlay->overlay_target.get() : nullptr;
    const platform::Dropdown* target = element ? element->dropdown() : nullptr;
    return QJsonObject{
        {"open", root && root->activeInHierarchy()},
        {"options", target ? QJsonArray::fromStringList(target->options()) : QJsonArray()},
        {"value", target ? target->value() : 0},
    };
}

// With no running journal both counts are 0 and steps is an empty list, the same as for a journal
// without any steps.
QJsonObject JournalCounts() {
    const Journal* journal = Journal::Running();
    return QJsonObject{
        {"undo", journal ? static_cast<qint64>(journal->undoCount()) : 0},
        {"redo", journal ? static_cast<qint64>(journal->redoCount()) : 0},
        {"steps", QJsonArray::fromStringList(journal ? journal->StepTexts() : QStringList())},
    };
}

bool Shown(const platform::UiRef& element) {
    const platform::UiElement* shown = element.get();
    return shown && shown->activeInHierarchy();
}

} // namespace

// Not reentrant: the measurement is shared through one file-level pointer, so a second Build
// started during this one would replace it and then clear it.
QJsonObject TableDump::Build(const platform::Engine& engine, Sight measure) {
    const ScreenCover cover(engine.ui());
    // The sight is constructed in place, and only when measuring is asked for. The cover is
    // declared before it and so outlives it, as the sight is built from it.
    const std::optional<CardSight> cardSight =
        measure == Sight::Measured ? std::optional<CardSight>(std::in_place, engine, cover)
                                   : std::nullopt;
    // Must be set before the table object is put together, since the CardState calls made there
    // read it.
    sight = cardSight ? &*cardSight : nullptr;
    const platform::UiElement* view = engine.ui().Find(QStringLiteral("TableView"));
    // The whole window stands in for the view rectangle when there is no TableView element.
    const QRectF window(QPointF(0, 0), engine.viewport());
    QJsonObject table{
        {"view", StateDump::Rect(view ? view->ScreenRect() : window)},
        {"deck", Cards(FunctionInstance::deck)},
        {"hand", Cards(FunctionInstance::hand)},
        {"mana", Cards(FunctionInstance::mana)},
        {"graveyard", Cards(FunctionInstance::graveyard)},
        {"hyperdimension", Cards(FunctionInstance::hyperdimension)},
        {"shields", Shields()},
        {"creatures", Creatures()},
        {"combined", CombinedCreatures()},
        {"forbidden", ForbiddenLayouts()},
        {"ui", Controls()},
        {"cardTable", CardList()},
        {"combine", CombineDialog()},
        {"overlay", OverlayDialog()},
        {"seed", OptionalSeed(GameSeed::current)},
        {"journal", JournalCounts()},
        {"log", QJsonArray::fromStringList(Journal::Running() ? Journal::Running()->LogEntries()
                                                              : QStringList())},
    };
    // cardSight ends with this call; clearing the pointer keeps a later direct CardState call from
    // reading a destroyed object.
    sight = nullptr;
    return table;
}

// Describes one card. The basic keys are written for every card, screen, visible and frame only
// during a measured Build, and faces and faceNum only for a HyperdimensionCard.
QJsonObject TableDump::CardState(const Card& card) {
    const platform::Node* node = card.cardObject.get();
    const CardUI* label = card.cardUI();
    // Default-constructed to zeros; it stands in for both positions and both directions when the
    // card has no node.
    const QVector3D origin;
    QJsonObject state{
        {"name", card.name},
        {"color", card.color},
        {"isTapped", card.isTapped},
        {"isFlipped", card.isFlipped},
        {"position", StateDump::Vector(node ? node->localPosition() : origin)},
        {"world", StateDump::Vector(node ? node->worldPosition() : origin)},
        {"facing", StateDump::Vector(node ? node->TransformDirection({0, 0, -1}) : origin)},
        {"top", StateDump::Vector(node ? node->TransformDirection({0, 1, 0}) : origin)},
        {"selected", card.selected()},
        {"label",
         QJsonObject{{"shown", label && label->shown()},
                     {"text", label ? label->cardName : card.name},
                     // A hidden label keeps wherever it stood last; it has no place
                     // on screen to report.
                     {"rect", ScreenRectOf(label && label->shown() ? label->label() : nullptr)}}},
    };
    if (sight) {
        state.insert("screen", StateDump::Rect(sight->ScreenRect(card)));
        // Rounded to three decimals, so 0.66667 is written as 0.667 and tiny differences in
        // measurement do not show up in a comparison.
        state.insert("visible", std::round(sight->Visible(card) * 1000) / 1000);
        const platform::Camera* camera = platform::Engine::Get().scene().mainCamera();
        // The drawn width depends on both the node and the main camera; without either one the
        // frame is reported as 0.
        const double frame = node && camera ? SelectionFrame::DrawnWidth(*node, *camera) : 0;
        state.insert("frame", std::round(frame * 100) / 100);
    }
    // The parameter is a plain Card, so the cast finds out at run time whether this one has
    // several faces.
    if (const auto* multiFace = dynamic_cast<const HyperdimensionCard*>(&card)) {
        state.insert("faces", Faces(*multiFace));
        state.insert("faceNum", multiFace->faceNum);
    }
    return state;
}

// A null zone gives an empty array, which lets Build pass registry pointers straight in. Cards
// keep the zone's order, so a position in the array matches the index in a flat zone's card path.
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
    // Labels are matched to shields by position, and the two lists may differ in length. With six
    // shields and five labels, the shield at index 5 gets the empty label: null text, not shown,
    // zero rectangle.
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

QJsonArray TableDump::Creatures() {
    QJsonArray creatures;
    const Battle* battle = FunctionInstance::battle;
    if (!battle)
        return creatures;
    // The array follows the battle's order, so a creature's position here is the pile number in
    // its cards' paths.
    for (const Creature* creature : battle->creatures) {
        const platform::Node* node = creature->zone.get();
        creatures.append(QJsonObject{
            {"position", StateDump::Vector(node ? node->localPosition() : QVector3D())},
            {"isTapped", creature->isTapped},
            {"name", creature->Name()},
            {"color", creature->Color()},
            {"seal", creature->Seal()},
            {"combined", CombinedIndex(*battle, *creature)},
            {"cards", Cards(creature)},
        });
    }
    return creatures;
}

// Lists the rows of the card table dialog together with whether it is open; a missing dialog gives
// no rows and false for both flags.
QJsonObject TableDump::CardList() {
    const CardTable* cardTable = FunctionInstance::cardTable;
    QJsonArray rows;
    if (cardTable) {
        // The contents belong to the class and not to the object, so the check above is what ties
        // the rows to a registered card table.
        for (const CardTable::Content& row : CardTable::contents) {
            // Null when the row has no card or its card is in none of the zones PathOf searches.
            const std::optional<CardPath> card = TableCardResolver::PathOf(row.card);
            rows.append(QJsonObject{
                {"label", row.name},
                {"texture",
                 row.texture ? QJsonValue(row.texture->path()) : QJsonValue(QJsonValue::Null)},
                {"on", row.isOn()},
                {"card", card ? QJsonValue(card->ToString()) : QJsonValue(QJsonValue::Null)},
            });
        }
    }
    const platform::UiElement* root = cardTable ? cardTable->cardTable.get() : nullptr;
    return QJsonObject{
        {"open", root && root->activeInHierarchy()},
        {"select", cardTable && cardTable->selectShown()},
        {"rows", rows},
    };
}

// Only targetCard needs the UI object; the other values are static members and are read even when
// no UI is registered.
QJsonObject TableDump::Controls() {
    const UI* ui = FunctionInstance::ui;
    const std::optional<CardPath> target =
        ui ? TableCardResolver::PathOf(ui->targetCard) : std::nullopt;
    return QJsonObject{
        {"targetCard", target ? QJsonValue(target->ToString()) : QJsonValue(QJsonValue::Null)},
        {"selectSingle", UI::selectSingle},
        {"moveCover", Shown(UI::moveCover)},
        {"otherCover", Shown(UI::otherCover)},
        {"special", Shown(UI::special)},
    };
}

} // namespace script
