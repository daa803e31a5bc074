/*
 * Decides whether a stored state fits together before it is put on the table. Decode turns the
 * bytes into records and parts, and Whole then runs a chain of checks over them that stops at the
 * first failure. The checks compare the records with the piles, layouts, units and view that refer
 * to them by number or index, so that a rebuild can follow those without testing them again.
 * Nothing here touches the table or changes the decoded state.
 */
#include "journal/state_check.h"

#include <QHash>
#include <QSet>

// Records are appended, so decoded has to come in empty. On false it may be partly filled and is
// not to be used.
bool StateCheck::Decode(const TableState& state, DecodedState& decoded) {
    if (state.cards.size() % CardRecord::Size != 0 || !decoded.table.Decode(state.table) ||
        !decoded.view.Decode(state.view))
        return false;
    for (qsizetype i = 0; i < state.cardCount(); ++i)
        decoded.records << CardRecord::ReadFrom(state.cards.constData() + i * CardRecord::Size);
    return true;
}

namespace {

// The layouts' own cards are left out of the search for gaps, because one carried away leaves its
// index empty.
bool IsMain(quint8 place) {
    return place == CardRecord::PulseMain || place == CardRecord::StarMain;
}

// A layout's own cards: each one lies in the layout, at its place in the list, or has been
// carried into another zone and lies there.
bool MainsWhole(const DecodedState& state, quint8 place, const TablePart::Layout& layout) {
    if (!layout.present && !layout.main.isEmpty())
        return false;
    for (qsizetype i = 0; i < layout.main.size(); ++i) {
        const qint32 id = layout.main[i];
        // The range is tested first, as the number is then used as an index.
        if (id < 0 || id >= state.records.size() || state.records[id].place == CardRecord::Nowhere)
            return false;
        // With main cards 7 and 9 and card 7 carried into the hand, card 9 must still have index
        // 1.
        if (state.records[id].place == place && state.records[id].index != i)
            return false;
    }
    // The other direction: a record that claims a place among the layout's own cards must be named
    // by the layout.
    for (qsizetype id = 0; id < state.records.size(); ++id)
        if (state.records[id].place == place && !layout.main.contains(static_cast<qint32>(id)))
            return false;
    return true;
}

// The key of one list: its place and, for a pile, which pile.
quint32 ListKey(const CardRecord& record) {
    return quint32(record.place) << 16 | record.pile;
}

bool ListsWhole(const DecodedState& state) {
    QHash<quint32, QSet<quint16>> lists;
    for (const CardRecord& record : state.records) {
        // An unknown place is refused before it becomes part of a key.
        if (record.place >= CardRecord::PlaceCount)
            return false;
        if (record.place == CardRecord::Nowhere || IsMain(record.place))
            continue;
        QSet<quint16>& list = lists[ListKey(record)];
        // Two cards at one index would leave one of them out when the list is rebuilt.
        if (list.contains(record.index))
            return false;
        list.insert(record.index);
    }
    // Indexes are distinct by now, so n of them without a gap are exactly 0 to n - 1. The set 0,
    // 1, 3 has size 3 but lacks 2 and fails.
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        for (qsizetype i = 0; i < it->size(); ++i)
            if (!it->contains(static_cast<quint16>(i)))
                return false;
    // Tests both directions: each pile of the table part has at least one card, and no card names
    // a pile from count on. With 5 shields, piles 0 to 4 must exist and pile 5 must not.
    const auto piles = [&lists](CardRecord::Place place, qsizetype count) {
        for (qsizetype pile = 0; pile < count; ++pile)
            if (!lists.contains(quint32(place) << 16 | quint32(pile)))
                return false;
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            if ((it.key() >> 16) == place && qsizetype(it.key() & 0xffff) >= count)
                return false;
        return true;
    };
    // A layout that is present may have an empty seal, but one that is absent may have no seal
    // cards. A pulse has room for one card of its own.
    return piles(CardRecord::InShield, state.table.shields.size()) &&
           piles(CardRecord::InCreature, state.table.creatures.size()) &&
           (state.table.pulse.present || !lists.contains(quint32(CardRecord::PulseSeal) << 16)) &&
           (state.table.star.present || !lists.contains(quint32(CardRecord::StarSeal) << 16)) &&
           MainsWhole(state, CardRecord::PulseMain, state.table.pulse) &&
           MainsWhole(state, CardRecord::StarMain, state.table.star) &&
           state.table.pulse.main.size() <= 1;
}

bool UnitsWhole(const DecodedState& state) {
    QSet<qint32> members;
    for (const TablePart::Unit& unit : state.table.units) {
        if (unit.members.isEmpty())
            return false;
        for (const qint32 member : unit.members) {
            // One set serves all units, so a creature named twice fails whether in the same unit
            // or in two.
            if (member < 0 || member >= state.table.creatures.size() || members.contains(member))
                return false;
            members.insert(member);
        }
    }
    return true;
}

bool ViewWhole(const DecodedState& state) {
    // -1 stands for no card, which the target and a row of the list may have; a selected card
    // needs a real number.
    const auto known = [&state](qint32 id) {
        return id == -1 || (id >= 0 && id < state.records.size());
    };
    if (!known(state.view.target))
        return false;
    for (const qint32 id : state.view.selected)
        if (!known(id) || id < 0)
            return false;
    for (const ViewPart::Row& row : state.view.rows)
        if (!known(row.card))
            return false;
    return true;
}

bool FacesFit(const DecodedState& state, const QList<CardRegistry::Definition>* definitions) {
    if (!definitions)
        return true;
    for (qsizetype id = 0; id < state.records.size(); ++id) {
        // This index holds because Whole has compared the number of records with known first; the
        // caller's definitions must number at least known.
        const CardRegistry::Definition& definition = (*definitions)[id];
        const CardRecord& record = state.records[id];
        if (record.place == CardRecord::Nowhere)
            continue;
        // A card has a name for each face, so with two names only faces 0 and 1 pass.
        if (record.face >= definition.names.size())
            return false;
        // A multi-face card only ever lies in the hyperdimension zone or a creature pile.
        if (definition.multiFace() && record.place != CardRecord::InHyperdimension &&
            record.place != CardRecord::InCreature)
            return false;
        if (!definition.multiFace() && record.place == CardRecord::InHyperdimension)
            return false;
    }
    return true;
}

} // namespace

// The order counts: the size comparison protects the indexing in FacesFit.
bool StateCheck::Whole(const DecodedState& state, qsizetype known,
                       const QList<CardRegistry::Definition>* definitions) {
    return state.records.size() <= known && ListsWhole(state) && UnitsWhole(state) &&
           ViewWhole(state) && FacesFit(state, definitions);
}
