#include "journal/state_capture.h"

#include "battle/battle.h"
#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "journal/card_record.h"
#include "journal/card_registry.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/node.h"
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

#include <vector>

namespace {

class Walk {
public:
    explicit Walk(CardRegistry& registry) : registry_(registry) {}

    void Cards(const QList<Card*>& cards, quint8 place, quint16 pile = 0) {
        for (qsizetype i = 0; i < cards.size(); ++i)
            Put(cards[i], place, pile, static_cast<quint16>(i));
    }

    // A layout's own card by number; it is placed there only while it still lies there.
    qint32 Main(Card* card, quint8 place, qsizetype index) {
        if (card->current == FunctionInstance::forbidden)
            Put(card, place, 0, static_cast<quint16>(index));
        return registry_.IdOf(card);
    }

    QByteArray Finish() {
        for (qint32 id = 0; id < registry_.size(); ++id)
            if (!Seen(id))
                registry_.Release(id);
        QByteArray bytes(registry_.size() * CardRecord::Size, Qt::Uninitialized);
        const QByteArray absent = CardRecord::Absent();
        for (qint32 id = 0; id < registry_.size(); ++id)
            std::copy(absent.cbegin(), absent.cend(), bytes.begin() + id * CardRecord::Size);
        for (const auto& [id, record] : records_)
            record.WriteTo(bytes.data() + id * CardRecord::Size);
        return bytes;
    }

private:
    bool Seen(qint32 id) const { return id < qint32(seen_.size()) && seen_[id]; }

    void Put(Card* card, quint8 place, quint16 pile, quint16 index) {
        const qint32 id = registry_.IdOf(card);
        if (id >= qint32(seen_.size()))
            seen_.resize(registry_.size(), false);
        seen_[id] = true;
        CardRecord record;
        record.place = place;
        record.pile = pile;
        record.index = index;
        record.flags =
            (card->isTapped ? CardRecord::Tapped : 0) | (card->isFlipped ? CardRecord::Flipped : 0);
        const CardUI* label = card->cardUI();
        if (label && label->displayed())
            record.flags |= CardRecord::Label;
        if (card->IsMultiFace())
            record.face =
                static_cast<quint8>(static_cast<const HyperdimensionCard*>(card)->faceNum);
        // The label is a component of the card's node, so its node is that node, reached
        // without taking the handle again.
        if (const platform::Node* node = label ? label->node() : card->cardObject.get()) {
            record.position = node->localPosition();
            record.rotation = node->localRotation();
        }
        records_.push_back({id, record});
    }

    CardRegistry& registry_;
    // By card number.
    std::vector<bool> seen_;
    std::vector<std::pair<qint32, CardRecord>> records_;
};

TablePart::Pile PileOf(const platform::NodeRef& ref) {
    TablePart::Pile pile;
    if (const platform::Node* node = ref.get()) {
        pile.position = node->localPosition();
        pile.rotation = node->localRotation();
    }
    return pile;
}

TablePart::Layout LayoutOf(bool present, const platform::NodeRef& trs) {
    const TablePart::Pile placed = present ? PileOf(trs) : TablePart::Pile();
    TablePart::Layout layout;
    layout.present = present;
    layout.position = placed.position;
    layout.rotation = placed.rotation;
    return layout;
}

void Piles(Walk& walk, TablePart& part) {
    const ShieldZone* shieldZone = FunctionInstance::shieldZone;
    for (qsizetype i = 0; i < shieldZone->shields.size(); ++i) {
        const Shield* shield = shieldZone->shields[i];
        TablePart::Pile pile = PileOf(shield->zone);
        pile.name = shield->name;
        part.shields << pile;
        walk.Cards(shield->cards, CardRecord::InShield, static_cast<quint16>(i));
    }
    const Battle* battle = FunctionInstance::battle;
    for (qsizetype i = 0; i < battle->creatures.size(); ++i) {
        const Creature* creature = battle->creatures[i];
        TablePart::Pile pile = PileOf(creature->zone);
        pile.tapped = creature->isTapped;
        part.creatures << pile;
        walk.Cards(creature->cards, CardRecord::InCreature, static_cast<quint16>(i));
    }
    for (const Battle::CombinedCreature* combined : battle->combinedCreatures()) {
        TablePart::Unit unit;
        const TablePart::Pile core = PileOf(combined->coreObject);
        unit.width = combined->width;
        unit.height = combined->height;
        unit.position = core.position;
        unit.rotation = core.rotation;
        unit.tapped = combined->tapped();
        for (qsizetype i = 0; i < battle->creatures.size(); ++i)
            if (battle->creatures[i]->combinedCreature == combined)
                unit.members << static_cast<qint32>(i);
        part.units << unit;
    }
}

void Layouts(Walk& walk, TablePart& part) {
    const Forbidden* forbidden = FunctionInstance::forbidden;
    part.pulse = LayoutOf(forbidden->pulse.has_value(),
                          forbidden->pulse ? forbidden->pulse->trs : platform::NodeRef());
    if (forbidden->pulse) {
        if (forbidden->pulse->main)
            part.pulse.main << walk.Main(forbidden->pulse->main, CardRecord::PulseMain, 0);
        walk.Cards(forbidden->pulse->seal, CardRecord::PulseSeal);
    }
    part.star = LayoutOf(forbidden->star.has_value(),
                         forbidden->star ? forbidden->star->trs : platform::NodeRef());
    if (forbidden->star) {
        for (qsizetype i = 0; i < forbidden->star->main.size(); ++i)
            part.star.main << walk.Main(forbidden->star->main[i], CardRecord::StarMain, i);
        walk.Cards(forbidden->star->seal, CardRecord::StarSeal);
    }
}

void Dialog(const platform::UiElement* element, QStringList& options, qint32& value) {
    if (const platform::Dropdown* dropdown = element ? element->dropdown() : nullptr) {
        options = dropdown->options();
        value = dropdown->value();
    }
}

ViewPart View(const CardRegistry& registry, const platform::UiElement* select) {
    ViewPart view;
    const UI* ui = FunctionInstance::ui;
    view.target = registry.Find(ui->targetCard);
    view.selectSingle = UI::selectSingle;
    for (qint32 id = 0; id < registry.size(); ++id)
        if (const Card* card = registry.At(id); card && card->selected())
            view.selected << id;
    const CardTable* cardTable = FunctionInstance::cardTable;
    const platform::UiElement* root = cardTable->cardTable.get();
    view.listOpen = root && root->activeSelf();
    view.listMulti = select && select->activeSelf();
    for (const CardTable::Content& row : CardTable::contents)
        view.rows << ViewPart::Row{registry.Find(row.card), row.name,
                                   row.texture ? row.texture->path() : QString(), row.isOn()};
    Dialog(FunctionInstance::combine->combine_target.get(), view.combineOptions, view.combineValue);
    Dialog(FunctionInstance::overlay->overlay_target.get(), view.overlayOptions, view.overlayValue);
    return view;
}

} // namespace

TableState StateCapture::Capture(CardRegistry& registry) {
    Walk walk(registry);
    walk.Cards(FunctionInstance::deck->cards, CardRecord::InDeck);
    walk.Cards(FunctionInstance::hand->cards, CardRecord::InHand);
    walk.Cards(FunctionInstance::mana->cards, CardRecord::InMana);
    walk.Cards(FunctionInstance::graveyard->cards, CardRecord::InGraveyard);
    walk.Cards(FunctionInstance::hyperdimension->cards, CardRecord::InHyperdimension);
    TablePart part;
    Piles(walk, part);
    Layouts(walk, part);
    part.shieldCount = Shield::count;
    part.random = platform::Engine::Get().services().Random().state();
    TableState state;
    state.cards = walk.Finish();
    state.table = part.Encode();
    if (!select_)
        select_ = platform::Engine::Get().ui().FindRef(QStringLiteral("CardTable/Select"));
    state.view = View(registry, select_.get()).Encode();
    return state;
}
