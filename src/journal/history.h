#pragma once

#include "journal/journal_step.h"
#include "journal/table_state.h"

#include <QList>
#include <optional>

// The steps of one game and where in them the table is: the steps before the position can
// be undone, the ones from it on redone. It holds the state at the position in full and
// moves it along the steps' changes; it knows nothing of the table itself.
class History {
public:
    explicit History(TableState start);

    const TableState& current() const { return current_; }
    qsizetype undoCount() const { return position_; }
    qsizetype redoCount() const { return steps_.size() - position_; }
    const QList<JournalStep>& steps() const { return steps_; }

    // The change from the current state to next, or nothing when the table is the same.
    static std::optional<JournalStep> Between(const TableState& from, const TableState& to);
    // The step goes after the position; whatever could be redone goes.
    void Add(JournalStep step, const TableState& after);
    // Each moves the current state one step; false at either end.
    bool Back();
    bool Forward();
    // A loaded game's steps, of which only the after side is known: the before side is
    // the current state. The position goes to the end.
    void Append(JournalStep step);

private:
    static void Apply(TableState& state, const JournalStep& step, bool forward);

    TableState current_;
    QList<JournalStep> steps_;
    qsizetype position_ = 0;
};
