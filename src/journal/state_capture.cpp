/*
 * Takes the play table apart into the three byte arrays of a TableState: card records by number,
 * the table's piles and layouts, and the view. One Walk goes through the card lists, numbers each
 * card through the registry and writes its record at the offset of that number; finishing the walk
 * blanks the numbers it did not meet. Piles and Layouts feed the same walk while filling the table
 * part, so they have to run before it is finished. The view is read after that, when the cards on
 * the table have their numbers. Capture starts from the bytes and lists of the capture before and
 * rewrites only what differs, while CaptureWhole starts from nothing.
 */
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

#include <algorithm>
#include <vector>

namespace {

// Gathers the records of one capture. Cards and Main are called for the lists first and Finish
// once at the end, since it may hand the walk's lists on and it treats cards not met by then as
// gone.
class Walk {
public:
    // before: the last capture, whose records a card unchanged since keeps; null: every card
    // read. spare: lists of a capture before, whose room the new lists take over.
    Walk(CardRegistry& registry, const StateCapture::Kept* before,
         std::vector<StateCapture::List>&& spare = {})
        : registry_(registry), before_(before), lists_(std::move(spare)) {
        // With the old bytes as a start, a card that Cards skips already has its right record.
        // Without them the array starts empty and Grow fills it.
        if (before_)
            bytes_ = before_->cards;
    }

    // Walks one list and notes its cards, numbers and flags for the next capture. Each card is
    // marked as seen, but its record is written only when it can differ from the one taken over.
    void Cards(const QList<Card*>& cards, quint8 place, quint16 pile = 0) {
        // The place fills the upper 16 bits and the pile the lower: place 3, pile 2 gives 3 *
        // 65536 + 2 = 196610. The same key finds this list in the capture before.
        const quint32 key = quint32(place) << 16 | pile;
        const StateCapture::List* old = before_ ? before_->Find(key) : nullptr;
        // The spare lists are filled one after another, and a new one is added only when they run
        // out. old points into the capture before, not into lists_, so growing lists_ leaves it
        // valid.
        if (used_ == lists_.size())
            lists_.emplace_back();
        StateCapture::List& now = lists_[used_++];
        now.key = key;
        now.cards.assign(cards.cbegin(), cards.cend());
        now.ids.resize(now.cards.size());
        now.flags.resize(now.cards.size());
        // Each card's own object is read; they lie apart in memory.
        constexpr qsizetype ahead = 8;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // The bound keeps the prefetch from reading a pointer past the end of the list in its
            // last eight rounds.
            if (i + ahead < cards.size())
                __builtin_prefetch(cards[i + ahead]);
            Card* card = cards[i];
            // A card at the same index as last time takes over its number without a search,
            // provided the registry still gives this very card for it. When a card is put in
            // front, those behind it shift by one, so they are looked up and written again, which
            // their new index needs anyway.
            const bool there = old && i < qsizetype(old->cards.size()) && old->cards[i] == card &&
                               registry_.At(old->ids[i]) == card;
            const qint32 id = there ? old->ids[i] : registry_.IdOf(card);
            now.ids[i] = id;
            now.flags[i] = Flags(*card);
            // This comes before the skip below: a card left unmarked would be taken for gone by
            // Finish and its record blanked.
            See(id);
            // Place and pile are the same through the key, and the index through there; this line
            // settles the rest. A face is covered neither by the flags nor by changedAt, so a card
            // of many faces is written each time.
            if (there && card->changedAt() <= before_->changes && now.flags[i] == old->flags[i] &&
                !card->IsMultiFace())
                continue;
            Put(card, id, place, pile, static_cast<quint16>(i));
        }
    }

    // A layout's own card by number; it is placed there only while it still lies there.
    qint32 Main(Card* card, quint8 place, qsizetype index) {
        const qint32 id = registry_.IdOf(card);
        // A card carried into another zone only gets its number here; that zone's own list marks
        // it and writes its record.
        if (card->current == FunctionInstance::forbidden) {
            See(id);
            Put(card, id, place, 0, static_cast<quint16>(index));
        }
        // The number is returned in both cases, so the layout goes on naming a card that has been
        // carried away.
        return id;
    }

    // spare: given the lists keep held before, for a later walk to reuse.
    QByteArray Finish(StateCapture::Kept* keep, std::vector<StateCapture::List>* spare) {
        // Spare lists this walk did not need are dropped, or Kept::Find could later meet an old
        // list under a key still in use.
        lists_.resize(used_);
        // The loop below writes by offset, so each number in the registry needs its room first.
        Grow();
        const QByteArray absent = CardRecord::Absent();
        for (qint32 id = 0; id < registry_.size(); ++id)
            if (!Seen(id)) {
                registry_.Release(id);
                // The bytes taken over may still hold this card's record from when it lay on the
                // table.
                std::copy(absent.cbegin(), absent.cend(), bytes_.begin() + id * CardRecord::Size);
            }
        if (keep) {
            // The lists go round: the ones held so far become spare, then this walk's take their
            // place. The other order would lose the old ones.
            if (spare)
                *spare = std::move(keep->lists);
            keep->lists = std::move(lists_);
            keep->cards = bytes_;
        }
        return bytes_;
    }

private:
    // seen_ may be shorter than the registry; a number beyond its end has not been seen.
    bool Seen(qint32 id) const { return id < qint32(seen_.size()) && seen_[id]; }

    void See(qint32 id) {
        // Growing to the registry's size at once, not just to id, saves a resize for each new
        // card.
        if (id >= qint32(seen_.size()))
            seen_.resize(registry_.size(), false);
        seen_[id] = true;
    }

    static quint8 Flags(const Card& card) {
        return (card.isTapped ? CardRecord::Tapped : 0) |
               (card.isFlipped ? CardRecord::Flipped : 0);
    }

    // The records of numbers given since are absent until put.
    void Grow() {
        const qsizetype size = registry_.size() * CardRecord::Size;
        // With 38 records and 40 numbers, two absent records are appended; with enough records
        // nothing happens, and none are ever cut off.
        if (bytes_.size() >= size)
            return;
        const QByteArray absent = CardRecord::Absent();
        bytes_.reserve(size);
        while (bytes_.size() < size)
            bytes_ += absent;
    }

    // Writes one record from scratch; a field with nothing to read, such as the face of a card
    // that is not multi-face, keeps the default of CardRecord.
    void Put(Card* card, qint32 id, quint8 place, quint16 pile, quint16 index) {
        CardRecord record;
        record.place = place;
        record.pile = pile;
        record.index = index;
        record.flags = Flags(*card);
        const CardUI* label = card->cardUI();
        // The label's bit goes into the record but not into the list's flags, as a change of label
        // shows in changedAt.
        if (label && label->displayed())
            record.flags |= CardRecord::Label;
        if (card->IsMultiFace())
            record.face =
                static_cast<quint8>(static_cast<const HyperdimensionCard*>(card)->faceNum);
        // The label is a component of the card's node, so its node is that node, reached
        // without taking the handle again.
        if (const platform::Node* node = label ? label->node() : card->cardObject.get()) {
            // The placement is relative to the card's parent node, so it holds only together with
            // the record's place and pile.
            record.position = node->localPosition();
            record.rotation = node->localRotation();
        }
        // Growing can move the buffer, so it comes before data(). That call also detaches the
        // array from the kept bytes, which stay as they were.
        Grow();
        record.WriteTo(bytes_.data() + id * CardRecord::Size);
    }

    CardRegistry& registry_;
    // Finish may overwrite what this points to, so it is not read after that.
    const StateCapture::Kept* before_;
    QByteArray bytes_;
    // By card number.
    std::vector<bool> seen_;
    // Starts out with the spare lists in it; only the first used_ belong to this walk.
    std::vector<StateCapture::List> lists_;
    size_t used_ = 0;
};

// Fills the placement alone, leaving the defaults when there is no node; callers add the name or
// the tapped state.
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

// A pile's index serves as its number in the records, so the entries of part and the calls to
// walk.Cards keep the same order.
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
        // Members are found by going through the creatures in order, so they come out ascending.
        // The first is the one a restore joins the others to.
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
        // A pulse without a card of its own leaves the main list empty, where a null card would
        // need a number.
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

// whole: every card asked whether it is selected, not only the ones that say they are.
QList<qint32> Selected(const CardRegistry& registry, bool whole) {
    QList<qint32> selected;
    if (whole) {
        for (qint32 id = 0; id < registry.size(); ++id)
            if (const Card* card = registry.At(id); card && card->selected())
                selected << id;
        return selected;
    }
    // The set of cards is only a hint: each is asked again, and one without a number is passed
    // over.
    for (const Card* card : Card::selectedCards())
        if (const qint32 id = registry.Find(card); id >= 0 && card->selected())
            selected << id;
    // The whole reading lists numbers in ascending order. Sorting gives this one the same order,
    // without which equal tables could yield different bytes.
    std::sort(selected.begin(), selected.end());
    return selected;
}

ViewPart View(const CardRegistry& registry, const platform::UiElement* select, bool whole) {
    ViewPart view;
    const UI* ui = FunctionInstance::ui;
    // Find looks a number up without giving one, so reading the view adds no cards to the
    // registry.
    view.target = registry.Find(ui->targetCard);
    view.selectSingle = UI::selectSingle;
    view.selected = Selected(registry, whole);
    const CardTable* cardTable = FunctionInstance::cardTable;
    const platform::UiElement* root = cardTable->cardTable.get();
    view.listOpen = root && root->activeSelf();
    view.listMulti = select && select->activeSelf();
    view.rows.reserve(CardTable::contents.size());
    for (const CardTable::Content& row : CardTable::contents)
        view.rows << ViewPart::Row{registry.Find(row.card), row.name,
                                   row.texture ? row.texture->path() : QString(), row.isOn()};
    Dialog(FunctionInstance::combine->combine_target.get(), view.combineOptions, view.combineValue);
    Dialog(FunctionInstance::overlay->overlay_target.get(), view.overlayOptions, view.overlayValue);
    return view;
}

} // namespace

// Searches in line, as there are few lists. The pointer holds until lists is changed.
const StateCapture::List* StateCapture::Kept::Find(quint32 key) const {
    const auto found = std::find_if(lists.begin(), lists.end(),
                                    [key](const List& list) { return list.key == key; });
    return found == lists.end() ? nullptr : &*found;
}

// Debug builds read the whole table after each capture too, so that every test that plays
// checks what was kept.
TableState StateCapture::Capture(CardRegistry& registry) {
    // Read before the walk: a change counted while Take runs then lies above the kept value, and
    // its card is read again next time.
    const quint64 changes = Card::changes();
    // kept_ is both source and target. That works because the walk replaces it only in Finish,
    // when the old lists have been compared.
    TableState state = Take(registry, known_ ? &kept_ : nullptr, &kept_);
    kept_.changes = changes;
    known_ = true;
    Q_ASSERT(state == CaptureWhole(registry));
    return state;
}

TableState StateCapture::CaptureWhole(CardRegistry& registry) {
    return Take(registry, nullptr, nullptr);
}

TableState StateCapture::Take(CardRegistry& registry, const Kept* before, Kept* keep) {
    // Only a capture that is kept takes the spare lists; Finish fills spare_ again with the lists
    // being replaced.
    Walk walk(registry, before, keep ? std::move(spare_) : std::vector<List>());
    // New cards are numbered in the order of these calls, the deck's from its first card on.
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
    state.cards = walk.Finish(keep, keep ? &spare_ : nullptr);
    state.table = part.Encode();
    if (!select_)
        select_ = platform::Engine::Get().ui().FindRef(QStringLiteral("CardTable/Select"));
    // A reading that keeps nothing is a whole one, so the selection is then asked of each numbered
    // card.
    state.view = View(registry, select_.get(), !keep).Encode();
    return state;
}
