/*
 * Keeps one full table state and moves it through steps that hold only what changed, with both
 * sides of each change. Between makes a step from two states, Add and Append store one, and Back
 * and Forward run it through Apply in either direction. Throughout, current_ must be the state
 * after the first position_ steps, since Apply overwrites bytes without checking what was there.
 */
#include "journal/history.h"

#include "journal/card_record.h"

#include <algorithm>
#include <optional>

History::History(TableState start) : current_(std::move(start)) {}

std::optional<JournalStep> History::Between(const TableState& from, const TableState& to) {
    if (from.SameTable(to))
        return std::nullopt;
    JournalStep step;
    step.cardsBefore = from.cardCount();
    step.cardsAfter = to.cardCount();
    // Stands in for a card that one of the states is too short to hold: going from 40 cards to 41,
    // card 40 is compared with this record.
    const QByteArray absent = CardRecord::Absent();
    const auto record = [&absent](const TableState& state, qsizetype id) {
        return id < state.cardCount() ? state.cards.mid(id * CardRecord::Size, CardRecord::Size)
                                      : absent;
    };
    const qsizetype count = std::max(step.cardsBefore, step.cardsAfter);
    for (qsizetype id = 0; id < count; ++id) {
        // Compares in place, so only the records of a changed card are copied.
        const char* before = id < step.cardsBefore ? from.cards.constData() + id * CardRecord::Size
                                                   : absent.constData();
        const char* after = id < step.cardsAfter ? to.cards.constData() + id * CardRecord::Size
                                                 : absent.constData();
        if (!std::equal(before, before + CardRecord::Size, after))
            step.cards << JournalStep::CardChange{static_cast<qint32>(id), record(from, id),
                                                  record(to, id)};
    }
    if (from.table != to.table) {
        step.tableChanged = true;
        step.tableBefore = from.table;
        step.tableAfter = to.table;
    }
    if (from.view != to.view) {
        step.viewChanged = true;
        step.viewBefore = from.view;
        step.viewAfter = to.view;
    }
    return step;
}

// The caller's after must be the state the step leads to. With five steps and the position at 3,
// the last two are dropped and the new one becomes the fourth.
void History::Add(JournalStep step, const TableState& after) {
    steps_.resize(position_);
    steps_.append(std::move(step));
    ++position_;
    current_ = after;
}

// Expects the position at the end already: redo steps are not dropped here, and the before side
// would come from the wrong state. That side must be filled in before Apply, which overwrites
// current_.
void History::Append(JournalStep step) {
    step.cardsBefore = current_.cardCount();
    for (JournalStep::CardChange& change : step.cards)
        change.before = change.id < current_.cardCount()
                            ? current_.cards.mid(change.id * CardRecord::Size, CardRecord::Size)
                            : CardRecord::Absent();
    if (step.tableChanged)
        step.tableBefore = current_.table;
    if (step.viewChanged)
        step.viewBefore = current_.view;
    Apply(current_, step, true);
    steps_.append(std::move(step));
    position_ = steps_.size();
}

bool History::Back() {
    if (position_ == 0)
        return false;
    // The step before the position is undone, the one at it redone, so a Back and a Forward cancel
    // out and a caller can take back a move the table refused.
    Apply(current_, steps_[--position_], false);
    return true;
}

bool History::Forward() {
    if (position_ == steps_.size())
        return false;
    Apply(current_, steps_[position_++], true);
    return true;
}

// Makes room for the larger card count, copies the changed records and then cuts to the count of
// the side it goes to. Undoing a step from 40 cards to 42 still writes cards 40 and 41 before both
// are cut off. Each change needs an id below the larger count and a record of full size.
void History::Apply(TableState& state, const JournalStep& step, bool forward) {
    const qsizetype count = forward ? step.cardsAfter : step.cardsBefore;
    const qsizetype wider = std::max(step.cardsBefore, step.cardsAfter);
    if (state.cardCount() < wider) {
        const QByteArray absent = CardRecord::Absent();
        // Going forward, a new card whose record equals the absent one has no change in the step;
        // this filling gives it its bytes.
        for (qsizetype id = state.cardCount(); id < wider; ++id)
            state.cards += absent;
    }
    for (const JournalStep::CardChange& change : step.cards) {
        const QByteArray& bytes = forward ? change.after : change.before;
        std::copy(bytes.cbegin(), bytes.cend(), state.cards.begin() + change.id * CardRecord::Size);
    }
    state.cards.truncate(count * CardRecord::Size);
    if (step.tableChanged)
        state.table = forward ? step.tableAfter : step.tableBefore;
    if (step.viewChanged)
        state.view = forward ? step.viewAfter : step.viewBefore;
}
