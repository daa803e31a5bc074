/*
 * Puts a stored state back on the running table. The state is decoded and checked in full first,
 * so a refused one leaves the table as it was. Rebuild then revives the cards by number, takes the
 * present piles and layouts down, makes the stored ones through the zones' own methods, and lays
 * the exact flags and placements over the result. Its steps share cards_, which maps a card's
 * number to its object and is filled before the cards are placed.
 */
#include "journal/state_restore.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "journal/card_record.h"
#include "journal/card_registry.h"
#include "journal/state_check.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/toggle.h"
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

#include <QSet>
#include <cmath>

namespace {

// A card's size on the table: a unit's members stand whole cards apart.
constexpr float CardWidth = 1.75f;
constexpr float CardHeight = 2.5f;

// Used for one run on a state that StateCheck has passed: piles, members and numbers are followed
// here without further tests.
class Rebuild {
public:
    // Both are kept as references and have to outlive the run.
    Rebuild(const DecodedState& state, CardRegistry& registry)
        : state_(state), registry_(registry) {}

    // Cards must exist before they are placed, and the old piles must be gone before new ones are
    // added. Lie follows Place to overrule the placements that adding gave, and Counters follows
    // it so that the stored values stand whatever making the piles did to them. View needs the
    // finished cards.
    void Run() {
        CloseDialogs();
        ReviveCards();
        TakeDown();
        Place();
        Lie();
        Counters();
        View();
    }

private:
    // Shuts whatever is open over the table; View opens the card list again if the state had it
    // open.
    void CloseDialogs() {
        UI* ui = FunctionInstance::ui;
        FunctionInstance::cardTable->cardTable.SetActive(false);
        FunctionInstance::combine->combine.SetActive(false);
        FunctionInstance::overlay->overlay.SetActive(false);
        UI::special.SetActive(false);
        ui->SetCover(false, false);
        ui->targetCardList.clear();
    }

    // Every card of the state as an object; the ones it leaves out leave the table.
    void ReviveCards() {
        // Sized by the state, not the registry: the registry may know more cards than the state
        // does.
        cards_.resize(state_.records.size(), nullptr);
        for (qint32 id = 0; id < registry_.size(); ++id) {
            // Numbers past the state's records belong to cards first met later. With 40 records
            // and 43 numbers, cards 40 to 42 leave the table.
            const bool placed =
                id < state_.records.size() && state_.records[id].place != CardRecord::Nowhere;
            if (placed) {
                cards_[id] = registry_.Revive(id);
                continue;
            }
            if (Card* card = registry_.At(id)) {
                // Off the table as a taken-down layout's card is: its owner frees it.
                card->current = FunctionInstance::forbidden;
                card->cardObject.Destroy();
                // The target would otherwise go on pointing to a card that has left the table.
                if (FunctionInstance::ui->targetCard == card)
                    FunctionInstance::ui->targetCard = nullptr;
                // Comes last, since the registry lets go of the card here.
                registry_.Release(id);
            }
        }
    }

    // The piles and layouts go; their cards are placed again below, before the frame ends.
    void TakeDown() {
        // Clearing the lists drops pointers only; the cards live on in cards_.
        for (Zone* zone : PlainZones())
            zone->cards.clear();
        Battle* battle = FunctionInstance::battle;
        // The loop relies on each move taking the first creature out of the list. The deck is just
        // somewhere to put the cards.
        while (!battle->creatures.isEmpty())
            battle->MoveCreatuer(battle->creatures.first(), FunctionInstance::deck);
        ShieldZone* shieldZone = FunctionInstance::shieldZone;
        while (!shieldZone->shields.isEmpty())
            shieldZone->MoveShield(shieldZone->shields.first(), FunctionInstance::deck);
        // Cleared a second time, because the moves above have filled it with the piles' cards.
        FunctionInstance::deck->cards.clear();
        Forbidden* forbidden = FunctionInstance::forbidden;
        if (forbidden->pulse) {
            forbidden->pulse->trs.Destroy();
            forbidden->pulse.reset();
        }
        if (forbidden->star) {
            forbidden->star->trs.Destroy();
            forbidden->star.reset();
        }
    }

    // The order has to match the places from CardRecord::InDeck on, since Place works out each
    // zone's place by adding its index.
    static QList<Zone*> PlainZones() {
        return {FunctionInstance::deck, FunctionInstance::hand, FunctionInstance::mana,
                FunctionInstance::graveyard, FunctionInstance::hyperdimension};
    }

    // Gathers a list from records that come in the order of card numbers, not of the list.
    QList<Card*> List(quint8 place, quint16 pile = 0) const {
        QList<Card*> list;
        for (qsizetype id = 0; id < state_.records.size(); ++id) {
            const CardRecord& record = state_.records[id];
            if (record.place != place || record.pile != pile)
                continue;
            // If card 4 has index 1 and card 9 index 0, the list first grows to two with a gap in
            // front, then card 9 fills it.
            if (list.size() <= record.index)
                list.resize(record.index + 1);
            list[record.index] = cards_[id];
        }
        // A layout's own cards that were carried away leave gaps.
        list.removeAll(nullptr);
        return list;
    }

    // Sets the owner and the parent node together; where the card lies within that node is set
    // later by Lie.
    static void Hang(const QList<Card*>& cards, Zone* zone, const platform::NodeRef& node) {
        for (Card* card : cards) {
            card->current = zone;
            card->cardObject.SetParent(node, false);
        }
    }

    void Place() {
        const QList<Zone*> zones = PlainZones();
        for (qsizetype i = 0; i < zones.size(); ++i) {
            // For i = 1 this is the place after InDeck, the hand's, which is also the second of
            // the plain zones.
            zones[i]->cards = List(static_cast<quint8>(CardRecord::InDeck + i));
            Hang(zones[i]->cards, zones[i], zones[i]->zone);
        }
        PlaceShields();
        PlaceCreatures();
        PlaceLayouts();
    }

    void PlaceShields() {
        ShieldZone* shieldZone = FunctionInstance::shieldZone;
        for (qsizetype i = 0; i < state_.table.shields.size(); ++i) {
            const QList<Card*> cards = List(CardRecord::InShield, static_cast<quint16>(i));
            // Adding the first card makes a new shield at the end of the list, and the rest are
            // put straight into it, as adding them too would make more shields. The check for
            // empty piles is what makes first() valid.
            shieldZone->AddCard(cards.first());
            Shield* shield = shieldZone->shields.last();
            // The stored name replaces the one the new shield was given.
            shield->name = state_.table.shields[i].name;
            for (qsizetype j = 1; j < cards.size(); ++j)
                shield->cards << cards[j];
            Hang(shield->cards, shield, shield->zone);
        }
    }

    void PlaceCreatures() {
        Battle* battle = FunctionInstance::battle;
        for (qsizetype i = 0; i < state_.table.creatures.size(); ++i) {
            const QList<Card*> cards = List(CardRecord::InCreature, static_cast<quint16>(i));
            // As with shields, the first card makes the pile. Creatures come out in the stored
            // order, which units and Lie count on when they use an index.
            battle->AddCard(cards.first());
            Creature* creature = battle->creatures.last();
            for (qsizetype j = 1; j < cards.size(); ++j)
                creature->cards << cards[j];
            Hang(creature->cards, creature, creature->zone);
        }
        // Units wait until all creatures are made, because their members are indexes into that
        // list.
        for (const TablePart::Unit& unit : state_.table.units) {
            if (unit.members.size() == 1)
                battle->StandAlone(battle->creatures[unit.members.first()]);
            else
                Join(unit);
            // The unit just made is the last one, so it is tapped before the next is begun.
            if (unit.tapped)
                battle->combinedCreatures().last()->Tap();
        }
    }

    // Turns the distance between two creatures into whole card steps. A distance of 3.5 in x and
    // -2.5 in z gives (2, -1); rounding takes up small errors in the stored floats.
    QVector2D Offset(qint32 member, qint32 base) const {
        const QVector3D offset =
            state_.table.creatures[member].position - state_.table.creatures[base].position;
        return QVector2D(std::round(offset.x() / CardWidth), std::round(offset.z() / CardHeight));
    }

    // Joins the further members to the first one by one, each with its offset from that first
    // creature.
    void Join(const TablePart::Unit& unit) {
        Battle* battle = FunctionInstance::battle;
        const qint32 base = unit.members.first();
        for (qsizetype j = 1; j < unit.members.size(); ++j)
            battle->CombineCreature(battle->creatures[base],
                                    battle->creatures[unit.members[j]]->cards.first(),
                                    Offset(unit.members[j], base));
    }

    void PlaceLayouts() {
        Forbidden* forbidden = FunctionInstance::forbidden;
        if (state_.table.pulse.present) {
            forbidden->pulse = Forbidden::Pulse();
            forbidden->pulse->trs = LayoutNode(QStringLiteral("pulse"), state_.table.pulse);
            const QList<Card*> main = Mains(state_.table.pulse);
            // value(0) gives null for an empty list, so a pulse without a card of its own is
            // restored as such.
            forbidden->pulse->main = main.value(0);
            forbidden->pulse->seal = List(CardRecord::PulseSeal);
            // Hangs only the cards whose record lies in the pulse. Going by main instead would
            // pull a card carried elsewhere out of its zone's node.
            Hang(List(CardRecord::PulseMain), forbidden, forbidden->pulse->trs);
            Hang(forbidden->pulse->seal, forbidden, forbidden->pulse->trs);
        }
        if (state_.table.star.present) {
            forbidden->star = Forbidden::Star();
            forbidden->star->trs = LayoutNode(QStringLiteral("star"), state_.table.star);
            // Takes the numbers from the layout, as List would leave out the cards that were
            // carried away.
            forbidden->star->main = Mains(state_.table.star);
            forbidden->star->seal = List(CardRecord::StarSeal);
            Hang(List(CardRecord::StarMain), forbidden, forbidden->star->trs);
            Hang(forbidden->star->seal, forbidden, forbidden->star->trs);
        }
    }

    // No entry is null here: the check refuses a layout that names a card lying nowhere.
    QList<Card*> Mains(const TablePart::Layout& layout) const {
        QList<Card*> main;
        for (const qint32 id : layout.main)
            main << cards_[id];
        return main;
    }

    // The parent is set before the placement, which is relative to the forbidden zone's node.
    static platform::NodeRef LayoutNode(const QString& name, const TablePart::Layout& layout) {
        platform::Node* node = platform::Engine::Get().scene().CreateNode(name);
        node->SetParent(FunctionInstance::forbidden->zone.get(), false);
        node->SetLocalPosition(layout.position);
        node->SetLocalRotation(layout.rotation);
        return node->ref();
    }

    // Flags, faces and placements as they were, after the zones' own layouts have run.
    void Lie() {
        // cards_ has one entry for each record, null for those lying nowhere, which are passed
        // over.
        for (qsizetype id = 0; id < state_.records.size(); ++id) {
            Card* card = cards_[id];
            const CardRecord& record = state_.records[id];
            if (!card)
                continue;
            card->isTapped = record.flags & CardRecord::Tapped;
            card->isFlipped = record.flags & CardRecord::Flipped;
            // The face is reached by turning the card, not by setting the number. The limit of
            // three turns ends the loop even if the face never comes up.
            if (auto* multiFace = dynamic_cast<HyperdimensionCard*>(card))
                for (int turns = 0; turns < 3 && multiFace->faceNum != record.face; ++turns)
                    multiFace->Flip();
            // Set after the turning, so the stored placement has the last word over anything Flip
            // does to the node.
            card->cardObject.SetLocalPosition(record.position);
            card->cardObject.SetLocalRotation(record.rotation);
            card->DisplayUI(record.flags & CardRecord::Label);
        }
        Battle* battle = FunctionInstance::battle;
        // Stored piles and creatures match by index, since they were made in that order.
        for (qsizetype i = 0; i < state_.table.creatures.size(); ++i) {
            const TablePart::Pile& pile = state_.table.creatures[i];
            battle->creatures[i]->isTapped = pile.tapped;
            battle->creatures[i]->zone.SetLocalPosition(pile.position);
            battle->creatures[i]->zone.SetLocalRotation(pile.rotation);
        }
        for (qsizetype i = 0; i < state_.table.units.size(); ++i) {
            const TablePart::Unit& unit = state_.table.units[i];
            // Units are matched by index too, which holds as long as each was added at the end.
            Battle::CombinedCreature* combined = battle->combinedCreatures()[i];
            // The stored size replaces the one that came from joining the members.
            combined->width = unit.width;
            combined->height = unit.height;
            combined->coreObject.SetLocalPosition(unit.position);
            combined->coreObject.SetLocalRotation(unit.rotation);
        }
        ShieldZone* shieldZone = FunctionInstance::shieldZone;
        for (qsizetype i = 0; i < state_.table.shields.size(); ++i) {
            shieldZone->shields[i]->zone.SetLocalPosition(state_.table.shields[i].position);
            shieldZone->shields[i]->zone.SetLocalRotation(state_.table.shields[i].rotation);
        }
        // Places the number labels over their shields.
        shieldZone->DisplayCard();
    }

    void Counters() const {
        Shield::count = state_.table.shieldCount;
        // Later draws then follow on from the stored state, so the same steps draw the same values
        // again.
        platform::Engine::Get().services().Random().Restore(state_.table.random);
    }

    // Gives null for -1 and for numbers outside the state, so a missing target or a row without a
    // card needs no special case.
    Card* CardOf(qint32 id) const { return id >= 0 && id < cards_.size() ? cards_[id] : nullptr; }

    void View() {
        const ViewPart& view = state_.view;
        Rows();
        platform::Ui& ui = platform::Engine::Get().ui();
        if (platform::UiElement* select = ui.Find(QStringLiteral("CardTable/Select")))
            select->SetActive(view.listMulti);
        // A multi-select list belongs to a command whose end a restore cannot give back.
        FunctionInstance::cardTable->cardTable.SetActive(view.listOpen && !view.listMulti);
        // The options go in along with the choice, which is an index into them.
        Choices(FunctionInstance::combine->combine_target.get(), view.combineOptions,
                view.combineValue);
        Choices(FunctionInstance::overlay->overlay_target.get(), view.overlayOptions,
                view.overlayValue);
        // Each card is told yes or no, so selections from before the restore are cleared as well.
        const QSet<qint32> selected(view.selected.cbegin(), view.selected.cend());
        for (qsizetype id = 0; id < cards_.size(); ++id)
            if (cards_[id])
                cards_[id]->Selected(selected.contains(static_cast<qint32>(id)));
        FunctionInstance::ui->targetCard = CardOf(view.target);
        UI::selectSingle = view.selectSingle;
    }

    // Made again only when they differ from the rows shown: a long list costs a few
    // milliseconds to make.
    void Rows() {
        QList<CardTable::Content>& contents = CardTable::contents;
        // Equal sizes are needed before the loop may index both lists; it stops at the first row
        // that differs.
        bool same = contents.size() == state_.view.rows.size();
        for (qsizetype i = 0; same && i < contents.size(); ++i) {
            const ViewPart::Row& row = state_.view.rows[i];
            same = contents[i].card == CardOf(row.card) && contents[i].name == row.label &&
                   (contents[i].texture ? contents[i].texture->path() : QString()) == row.texture &&
                   contents[i].isOn() == row.on;
        }
        if (same)
            return;
        // Icons are destroyed while contents still holds their handles; clearing first would leave
        // them on the panel.
        for (const CardTable::Content& row : std::as_const(contents))
            row.icon.Destroy();
        contents.clear();
        platform::Engine& engine = platform::Engine::Get();
        platform::UiElement* parent =
            engine.ui().Find(QStringLiteral("CardTable/ScrollView/Viewport/Content"));
        for (const ViewPart::Row& row : state_.view.rows) {
            // An empty path was stored for a row without a texture, so nothing is loaded for it.
            auto texture =
                row.texture.isEmpty() ? nullptr : engine.resources().LoadTexture(row.texture);
            contents.append(CardTable::Content(parent, CardOf(row.card), row.label,
                                               std::move(texture), state_.view.listMulti));
            // Only rows that were on are touched, and a row without a toggle is passed over.
            if (platform::Toggle* toggle = contents.last().Toggle(); toggle && row.on)
                toggle->SetIsOn(true);
        }
    }

    // The counterpart of Dialog in the capture; an element without a dropdown is left alone.
    static void Choices(platform::UiElement* element, const QStringList& options, qint32 value) {
        platform::Dropdown* dropdown = element ? element->dropdown() : nullptr;
        if (!dropdown)
            return;
        if (dropdown->options() != options) {
            dropdown->ClearOptions();
            dropdown->AddOptions(options);
        }
        // Compared after the options are in place, as replacing them can change the dropdown's
        // value.
        if (dropdown->value() != value)
            dropdown->SetValue(value);
    }

    const DecodedState& state_;
    CardRegistry& registry_;
    // By card number; null where the state has the card lying nowhere.
    QList<Card*> cards_;
};

} // namespace

// Works without a registry, so faces and the places allowed to each kind of card are not tested;
// Restore tests those as well.
bool StateRestore::Check(const TableState& state, qsizetype known) {
    DecodedState decoded;
    return StateCheck::Decode(state, decoded) && StateCheck::Whole(decoded, known, nullptr);
}

bool StateRestore::Restore(const TableState& state, CardRegistry& registry) {
    DecodedState decoded;
    // Both tests come before the first change to the table, so false means that nothing was
    // touched.
    if (!StateCheck::Decode(state, decoded) ||
        !StateCheck::Whole(decoded, registry.size(), &registry.definitions()))
        return false;
    Rebuild(decoded, registry).Run();
    return true;
}
