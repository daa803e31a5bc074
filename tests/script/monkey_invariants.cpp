/*
 * Checks that the play table's data, its scene nodes and its controls agree with each other, and
 * reports each disagreement as a line of text. TableStarted records the screen's nodes and the
 * cards dealt at the start; Check then compares the current state with that record, so
 * TableStarted has to run first for each new table. The registry is checked before anything else,
 * because the card checks follow its pointers without testing them again. Those checks first build
 * a map from each listed card to the zone holding it, and the later steps look cards up there. Off
 * the play table the registry has to be empty instead.
 */
#include "monkey_invariants.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "controls/card_table.h"
#include "controls/special_command.h"
#include "controls/ui.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace {

// The zone slots and the scene node each is built on, in one order.
const char* const zoneNodeNames[] = {"DeckZone",           "HandZone",     "ManaZone",
                                     "GraveyardZone",      "BattleZone",   "ShieldZone",
                                     "HyperdimensionZone", "ForbiddenZone"};

// Entry i has to belong to zoneNodeNames[i], since CheckRegistry pairs the two by index; swapping
// two entries here would make it report both. The slots are read anew on each call and may be
// null.
std::array<const Zone*, 8> ZoneSlots() {
    return {FunctionInstance::deck,           FunctionInstance::hand,
            FunctionInstance::mana,           FunctionInstance::graveyard,
            FunctionInstance::battle,         FunctionInstance::shieldZone,
            FunctionInstance::hyperdimension, FunctionInstance::forbidden};
}

const char* const uiNodeNames[] = {"CardTable", "Combine",  "Overlay", "OtherCover",
                                   "MoveCover", "CardName", "Special"};

// The entries themselves are never null: a control that is absent is represented by the shared
// empty reference. It is static because its address leaves the function. The order has to match
// uiNodeNames.
std::array<const platform::UiRef*, 7> UiSlots() {
    static const platform::UiRef none;
    return {FunctionInstance::cardTable ? &FunctionInstance::cardTable->cardTable : &none,
            FunctionInstance::combine ? &FunctionInstance::combine->combine : &none,
            FunctionInstance::overlay ? &FunctionInstance::overlay->overlay : &none,
            &UI::otherCover,
            &UI::moveCover,
            &UI::cardName,
            &UI::special};
}

QString Named(const Card& card) {
    return QStringLiteral("\"%1\"").arg(card.name);
}

// An element that is active itself but sits under an inactive parent does not count as shown, and
// neither does a reference that yields no element.
bool Shown(const platform::UiRef& element) {
    const platform::UiElement* shown = element.get();
    return shown && shown->activeInHierarchy();
}

} // namespace

// Has to run while the dealt cards still lie in the deck, hand, hyperdimension zone, shields or
// seals. Mana, graveyard and battle zone are not gathered, so a card already there would later be
// reported as one that no one made.
void MonkeyInvariants::TableStarted(platform::Engine& engine) {
    for (size_t i = 0; i < zoneNodes_.size(); ++i) {
        platform::Node* node = engine.scene().Find(QString::fromLatin1(zoneNodeNames[i]));
        zoneNodes_[i] = node ? node->ref() : platform::NodeRef();
    }
    for (size_t i = 0; i < uiNodes_.size(); ++i) {
        platform::UiElement* element = engine.ui().Find(QString::fromLatin1(uiNodeNames[i]));
        uiNodes_[i] = element ? element->ref() : platform::UiRef();
    }
    // The sets hold addresses of the previous table's cards, which mean nothing for this one.
    tableCards_.clear();
    specials_.clear();
    problems_.clear();
    // Needs the node references recorded above. If it finds a problem, the zone pointers below may
    // be null, so gathering stops and tableCards_ stays empty.
    CheckRegistry();
    if (!problems_.isEmpty())
        return;
    const auto addAll = [&](const QList<Card*>& cards) {
        for (const Card* card : cards)
            tableCards_.insert(card);
    };
    addAll(FunctionInstance::deck->cards);
    addAll(FunctionInstance::hand->cards);
    addAll(FunctionInstance::hyperdimension->cards);
    for (const Shield* shield : FunctionInstance::shieldZone->shields)
        addAll(shield->cards);
    if (const Forbidden* forbidden = FunctionInstance::forbidden) {
        if (forbidden->pulse)
            addAll(forbidden->pulse->seal);
        if (forbidden->star)
            addAll(forbidden->star->seal);
    }
}

// Returns the problems of this call alone; an empty list means that the checks which ran found
// nothing. A pending screen switch is reported but does not stop the rest.
QStringList MonkeyInvariants::Check(platform::Engine& engine) {
    ++checks_;
    problems_.clear();
    if (engine.requestedScreen())
        Fail(QStringLiteral("a screen switch is still pending"));
    // Screen 2 is the play table; on any other screen the registry's slots have to be null.
    if (engine.screenIndex() != 2) {
        CheckEmptyRegistry();
        return problems_;
    }
    CheckRegistry();
    // CheckCards dereferences the zones and controls that CheckRegistry has just tested for null,
    // so it runs only when nothing was reported.
    if (problems_.isEmpty())
        CheckCards();
    return problems_;
}

// Each zone slot still set gives its own message, while the six other slots share one.
void MonkeyInvariants::CheckEmptyRegistry() {
    for (const Zone* slot : ZoneSlots())
        if (slot)
            Fail(QStringLiteral("a zone slot of the registry is set off the play table"));
    if (FunctionInstance::ui || FunctionInstance::resourceManager || FunctionInstance::overlay ||
        FunctionInstance::combine || FunctionInstance::cardTable ||
        FunctionInstance::specialCommand)
        Fail(QStringLiteral("a slot of the registry is set off the play table"));
}

// Every slot names an object of this table: its node is the screen's, and reading it
// works (under the address sanitizer a freed object would be reported right here).
void MonkeyInvariants::CheckRegistry() {
    const auto zones = ZoneSlots();
    for (size_t i = 0; i < zones.size(); ++i) {
        const QString name = QString::fromLatin1(zoneNodeNames[i]);
        if (!zones[i]) {
            Fail(QStringLiteral("the registry has no zone for %1").arg(name));
            continue;
        }
        // The test for a missing recorded node comes first because two missing nodes would
        // otherwise compare equal as null and pass.
        if (!zoneNodes_[i] || zones[i]->zone.get() != zoneNodes_[i].get())
            Fail(QStringLiteral("the registry's zone for %1 is not built on its node").arg(name));
    }
    const auto uiSlots = UiSlots();
    // As with the zones, a control that the screen lacked at the start is a failure, not a match
    // between two nulls.
    for (size_t i = 0; i < uiSlots.size(); ++i)
        if (!uiNodes_[i] || uiSlots[i]->get() != uiNodes_[i].get())
            Fail(QStringLiteral("the controls do not hold the screen's \"%1\"")
                     .arg(QLatin1String(uiNodeNames[i])));
    // The material lookup hangs on the else branch, so it is reached only once resourceManager is
    // known to be set.
    if (!FunctionInstance::ui || !FunctionInstance::resourceManager ||
        !FunctionInstance::specialCommand || !FunctionInstance::overlay ||
        !FunctionInstance::combine || !FunctionInstance::cardTable)
        Fail(QStringLiteral("a slot of the registry is empty on the play table"));
    else if (!FunctionInstance::resourceManager->GetMaterialFromColor(1))
        Fail(QStringLiteral("the material cache gives no material"));
}

// Fills owners from every list before the steps that look cards up in it. A card missing from one
// of these calls would show up as lost in CheckAccounted.
void MonkeyInvariants::CheckCards() {
    Owners owners;
    AddList(owners, FunctionInstance::deck->cards, FunctionInstance::deck,
            FunctionInstance::deck->zone.get(), QStringLiteral("deck"));
    AddList(owners, FunctionInstance::hand->cards, FunctionInstance::hand,
            FunctionInstance::hand->zone.get(), QStringLiteral("hand"));
    AddList(owners, FunctionInstance::mana->cards, FunctionInstance::mana,
            FunctionInstance::mana->zone.get(), QStringLiteral("mana"));
    AddList(owners, FunctionInstance::graveyard->cards, FunctionInstance::graveyard,
            FunctionInstance::graveyard->zone.get(), QStringLiteral("graveyard"));
    AddList(owners, FunctionInstance::hyperdimension->cards, FunctionInstance::hyperdimension,
            FunctionInstance::hyperdimension->zone.get(), QStringLiteral("hyperdimension"));
    // The owner of a shield card is its single Shield, not the shield zone around it; creature
    // piles below work the same way.
    const auto& shields = FunctionInstance::shieldZone->shields;
    for (qsizetype i = 0; i < shields.size(); ++i)
        AddList(owners, shields[i]->cards, shields[i], shields[i]->zone.get(),
                QStringLiteral("shields/%1").arg(i));
    const auto& creatures = FunctionInstance::battle->creatures;
    for (qsizetype i = 0; i < creatures.size(); ++i)
        AddList(owners, creatures[i]->cards, creatures[i], creatures[i]->zone.get(),
                QStringLiteral("creatures/%1").arg(i));
    // Seals name the forbidden zone as their current zone but hang under the node of their own
    // layout, so owner and node come from different objects here.
    const Forbidden* forbidden = FunctionInstance::forbidden;
    if (forbidden->pulse)
        AddList(owners, forbidden->pulse->seal, forbidden, forbidden->pulse->trs.get(),
                QStringLiteral("forbidden/pulse/seal"));
    if (forbidden->star)
        AddList(owners, forbidden->star->seal, forbidden, forbidden->star->trs.get(),
                QStringLiteral("forbidden/star/seal"));
    // These three zones keep their cards in shields, piles or layouts. A card put straight into
    // their own list would be missed by the calls above, so that list has to stay empty.
    for (const Zone* holdsNone : std::initializer_list<const Zone*>{
             FunctionInstance::battle, FunctionInstance::shieldZone, forbidden})
        if (!holdsNone->cards.isEmpty())
            Fail(QStringLiteral("a zone whose cards lie in piles or layouts holds %1 cards itself")
                     .arg(holdsNone->cards.size()));
    // CheckSpecials comes before CheckAccounted because it fills specials_, which decides whether
    // a card that was not dealt is known.
    CheckSpecials(owners);
    CheckAccounted(owners);
    CheckPiles();
    CheckShields();
    CheckCombined();
    CheckControls(owners);
}

// Enters one list into owners and checks each card against the zone and node it should belong to.
// The where text is the prefix of the reports: index 3 of the deck holding Fire Bird reads as
// deck/3 "Fire Bird".
void MonkeyInvariants::AddList(Owners& owners, const QList<Card*>& cards, const Zone* owner,
                               const platform::Node* node, const QString& where) {
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i];
        // Spelt out only for a report: the checks run after every action.
        const auto at = [&] {
            return QStringLiteral("%1/%2 %3").arg(where).arg(i).arg(Named(*card));
        };
        // The first list to hold a card keeps it. The second sighting gives one report and skips
        // the rest, since the card's zone and node cannot match both lists.
        if (owners.contains(card)) {
            Fail(QStringLiteral("%1 is also in another list").arg(at()));
            continue;
        }
        owners.insert(card, owner);
        if (card->current != owner)
            Fail(QStringLiteral("%1: its current zone is not the zone whose list holds it")
                     .arg(at()));
        // A card's node has to be a direct child of the given node; a deeper descendant is
        // reported too.
        const platform::Node* object = card->cardObject.get();
        if (!object)
            Fail(QStringLiteral("%1 has lost its node").arg(at()));
        else if (object->parent() != node)
            Fail(QStringLiteral("%1 does not hang under its zone's node").arg(at()));
        CheckCard(*card, at);
    }
}

// A special card still in its layout lies in no list; one another zone took in is that
// zone's card now.
void MonkeyInvariants::CheckSpecials(const Owners& owners) {
    const Forbidden* forbidden = FunctionInstance::forbidden;
    // Each special card is paired with the node of its own layout, so that both layouts can go
    // through the same loop. The pulse layout has one such card, the star layout a list of them.
    QList<std::pair<const Card*, const platform::Node*>> specials;
    if (forbidden->pulse)
        specials << std::pair{forbidden->pulse->main, forbidden->pulse->trs.get()};
    if (forbidden->star)
        for (const Card* part : forbidden->star->main)
            specials << std::pair{part, forbidden->star->trs.get()};
    for (const auto& [card, trs] : specials) {
        // Recorded before the zone test, so a special card that another zone has taken in still
        // counts as known. The set is cleared only in TableStarted and so keeps cards seen by
        // earlier checks.
        specials_.insert(card);
        if (card->current != forbidden)
            continue;
        if (owners.contains(card))
            Fail(QStringLiteral(
                "a forbidden special card is in a list but names the forbidden zone"));
        const platform::Node* object = card->cardObject.get();
        if (!object || object->parent() != trs)
            Fail(QStringLiteral("a forbidden special card is not under its layout's node"));
    }
}

// No card of the deck file is lost, and no card turns up that neither the deck file nor
// a forbidden layout made.
void MonkeyInvariants::CheckAccounted(const Owners& owners) {
    // Lost cards are counted into one message: if 40 were recorded and 38 of them are in owners,
    // it says 2. Only addresses are compared, so a lost card is never read.
    int lost = 0;
    for (const Card* card : std::as_const(tableCards_))
        if (!owners.contains(card))
            ++lost;
    if (lost > 0)
        Fail(QStringLiteral("%1 cards of the deck file are in no list").arg(lost));
    // The opposite direction: each listed card has to be either dealt at the start or recorded as
    // a special card.
    for (auto it = owners.constBegin(); it != owners.constEnd(); ++it)
        if (!tableCards_.contains(it.key()) && !specials_.contains(it.key()))
            Fail(QStringLiteral("a card that no one made is in a list: %1").arg(Named(*it.key())));
}

// Checks the card's own state. The zone is taken from the card rather than from the list holding
// it; AddList reports separately when the two differ. The where function is called only to word a
// report.
void MonkeyInvariants::CheckCard(const Card& card, const std::function<QString()>& where) {
    const Zone* zone = card.current;
    const bool inDeck = zone == FunctionInstance::deck;
    const bool inHyperdimension = zone == FunctionInstance::hyperdimension;
    if ((inDeck || inHyperdimension) && (card.isTapped || card.isFlipped))
        Fail(QStringLiteral("%1 is tapped or flipped").arg(where()));
    // Cards of a single face are done here; what follows concerns only those with several.
    const auto* multiFace = dynamic_cast<const HyperdimensionCard*>(&card);
    if (!multiFace)
        return;
    if (!inHyperdimension && !dynamic_cast<const Creature*>(zone))
        Fail(QStringLiteral("%1 is a multi-face card outside the hyperdimension zone and the "
                            "creature piles")
                 .arg(where()));
    // The face number indexes the lists below, so a bad one ends the check. With two faces 0 and 1
    // are valid, and 2 or -1 is reported.
    const qint32 face = multiFace->faceNum;
    if (face < 0 || face >= multiFace->names.size() || face >= multiFace->faces.size()) {
        Fail(QStringLiteral("%1 shows face %2, which it does not have").arg(where()).arg(face));
        return;
    }
    if (card.name != multiFace->names[face] || card.color != multiFace->colors[face])
        Fail(QStringLiteral("%1 does not carry the name and colour of its face").arg(where()));
    // Exactly the node of the current face may be active: with two faces and face 1 showing, node
    // 0 has to be off and node 1 on. The node's own flag is read, so a hidden parent makes no
    // difference.
    for (qsizetype i = 0; i < multiFace->faces.size(); ++i) {
        const platform::Node* node = multiFace->faces[i].get();
        if (!node || node->activeSelf() != (i == face))
            Fail(QStringLiteral("%1: face node %2 is shown wrongly").arg(where()).arg(i));
    }
}

// A node already marked for destruction counts as lost even though it can still be reached.
void MonkeyInvariants::CheckPiles() {
    const Battle* battle = FunctionInstance::battle;
    for (qsizetype i = 0; i < battle->creatures.size(); ++i) {
        const Creature* pile = battle->creatures[i];
        if (pile->cards.isEmpty())
            Fail(QStringLiteral("creatures/%1 has no card").arg(i));
        const platform::Node* node = pile->zone.get();
        // The chain gives at most one of these reports for each index. A pile listed at 1 and 4 is
        // reported at both. Piles in a combined creature skip the parent test, because
        // CheckCombined expects them under the core node instead.
        if (!node || node->destroyPending())
            Fail(QStringLiteral("creatures/%1 has lost its node").arg(i));
        else if (battle->creatures.count(pile) != 1)
            Fail(QStringLiteral("creatures/%1 is listed twice").arg(i));
        else if (!pile->combinedCreature && node->parent() != battle->zone.get())
            Fail(QStringLiteral("creatures/%1 does not hang under the battle zone").arg(i));
    }
}

void MonkeyInvariants::CheckShields() {
    const ShieldZone* shieldZone = FunctionInstance::shieldZone;
    const auto& shields = shieldZone->shields;
    // Labels and shields are parallel lists: label i belongs to shield i, so removing a shield
    // means removing the label at the same index.
    const auto& labels = shieldZone->labels();
    if (labels.size() != shields.size())
        Fail(QStringLiteral("%1 shield labels for %2 shields")
                 .arg(labels.size())
                 .arg(shields.size()));
    QSet<QString> names;
    for (qsizetype i = 0; i < shields.size(); ++i) {
        const Shield* shield = shields[i];
        if (shield->cards.isEmpty())
            Fail(QStringLiteral("shields/%1 has no card").arg(i));
        const platform::Node* node = shield->zone.get();
        if (!node || node->destroyPending() || node->parent() != shieldZone->zone.get())
            Fail(QStringLiteral("shields/%1 does not hang under the shield zone").arg(i));
        // The name serves as the shield's number and is what its label shows, so it has to be
        // unique.
        if (names.contains(shield->name))
            Fail(QStringLiteral("two shields are numbered %1").arg(shield->name));
        names.insert(shield->name);
        // With 5 shields and 4 labels the last shield gets a null label and no report of its own,
        // since the differing counts were reported above. A label without a text part is not
        // compared.
        const platform::UiElement* label = i < labels.size() ? labels[i].get() : nullptr;
        if (i < labels.size() && (!label || label->destroyPending()))
            Fail(QStringLiteral("the label of shields/%1 is gone").arg(i));
        else if (label && label->text() && label->text()->text() != shield->name)
            Fail(QStringLiteral("the label of shields/%1 reads %2, not %3")
                     .arg(i)
                     .arg(label->text()->text(), shield->name));
    }
}

// Membership is stored three times: in the unit's member list, in the battle zone's map and in the
// pile's own pointer. The loops compare these from each side, so a change that updates just one or
// two of them is caught.
void MonkeyInvariants::CheckCombined() {
    const Battle* battle = FunctionInstance::battle;
    const auto& map = battle->combinedCreatureMap();
    const auto& units = battle->combinedCreatures();
    for (qsizetype u = 0; u < units.size(); ++u) {
        const Battle::CombinedCreature* unit = units[u];
        const platform::Node* core = unit->coreObject.get();
        if (!core || core->destroyPending() || core->parent() != battle->zone.get())
            Fail(QStringLiteral("combined/%1 has lost its core node").arg(u));
        if (!unit->HasMembers())
            Fail(QStringLiteral("combined/%1 has no member").arg(u));
        for (const Creature* member : unit->members()) {
            // The index words the reports. A member not found in the battle zone is skipped before
            // it is read, since only its address is known to be of use.
            const qsizetype pile = battle->creatures.indexOf(member);
            if (pile < 0) {
                Fail(QStringLiteral("a member of combined/%1 is not on the battle zone").arg(u));
                continue;
            }
            // The const_cast only fits the map's key type and changes nothing. A pile without an
            // entry gives null, which differs from the unit and is reported.
            if (map.value(const_cast<Creature*>(member)) != unit)
                Fail(QStringLiteral("creatures/%1 is a member of combined/%2 but not mapped to it")
                         .arg(pile)
                         .arg(u));
            if (member->combinedCreature != unit)
                Fail(QStringLiteral("creatures/%1 does not name its combined/%2").arg(pile).arg(u));
            // A member may not carry a tapped state of its own.
            if (member->isTapped)
                Fail(QStringLiteral("creatures/%1 is tapped by itself inside combined/%2")
                         .arg(pile)
                         .arg(u));
            // Compared only when both nodes exist; a missing core is reported above and a missing
            // pile node by CheckPiles.
            const platform::Node* node = member->zone.get();
            if (node && core && node->parent() != core)
                Fail(QStringLiteral("creatures/%1 does not hang under combined/%2")
                         .arg(pile)
                         .arg(u));
        }
    }
    // From the map's side: each key has to be a pile in play and each value a current unit that
    // lists it. The unit is looked up by address first, so one no longer in the list is not
    // dereferenced.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!battle->creatures.contains(it.key()))
            Fail(QStringLiteral("a pile mapped to a combined creature is not on the battle zone"));
        if (!units.contains(it.value()) || !it.value()->members().contains(it.key()))
            Fail(QStringLiteral("a pile is mapped to a combined creature it is no member of"));
    }
    // From the pile's side: value gives null for an unmapped pile, so a pile outside any combined
    // creature has to hold a null pointer.
    for (qsizetype i = 0; i < battle->creatures.size(); ++i) {
        const Creature* pile = battle->creatures[i];
        if (pile->combinedCreature != map.value(const_cast<Creature*>(pile)))
            Fail(QStringLiteral("creatures/%1 names a combined creature the battle zone does not "
                                "map it to")
                     .arg(i));
    }
}

// The selection state only ever names cards of this table, the target list is filled only
// while a Select runs, and the covers are up exactly while a dialog or the special panel is.
void MonkeyInvariants::CheckControls(const Owners& owners) {
    const UI* ui = FunctionInstance::ui;
    // Having no target card is allowed; one that is set has to pass Live.
    if (ui->targetCard && !Live(ui->targetCard, owners))
        Fail(QStringLiteral("the target card is no card of the table"));
    if (!ui->targetCardList.isEmpty())
        Fail(QStringLiteral("the target list holds %1 cards between actions")
                 .arg(ui->targetCardList.size()));
    const bool moveCover = Shown(UI::moveCover);
    const bool otherCover = Shown(UI::otherCover);
    if (moveCover != otherCover)
        Fail(QStringLiteral("one cover is up without the other"));
    const bool dialog =
        Shown(FunctionInstance::combine->combine) || Shown(FunctionInstance::overlay->overlay);
    // An open dialog requires the covers, whereas raised covers may be explained by a dialog or by
    // the special panel.
    if (dialog && !moveCover)
        Fail(QStringLiteral("a dialog is open with the covers down"));
    if (moveCover && !dialog && !Shown(UI::special))
        Fail(QStringLiteral("the covers are up with no dialog and no special panel open"));
    // Rows are checked only while the list is shown, so what a closed list still holds is not
    // looked at.
    if (Shown(FunctionInstance::cardTable->cardTable))
        for (const CardTable::Content& row : std::as_const(CardTable::contents))
            if (!Live(row.card, owners))
                Fail(QStringLiteral("a row of the open card list stands for no card of the table"));
}

// Tells whether a card is in play: either it is in some list, or it is a special card still lying
// in its forbidden layout. The pointer is compared by address first, and current is read only
// after a layout has been found to name the card, so a stale pointer that nothing names is not
// dereferenced.
bool MonkeyInvariants::Live(const Card* card, const Owners& owners) const {
    if (owners.contains(card))
        return true;
    const Forbidden* forbidden = FunctionInstance::forbidden;
    const bool laidOut = (forbidden->pulse && forbidden->pulse->main == card) ||
                         (forbidden->star && forbidden->star->main.contains(card));
    return laidOut && card->current == forbidden;
}
