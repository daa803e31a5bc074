#pragma once

#include <QString>
#include <functional>

// Marks a player's action that may change the table, for whatever keeps the game's history:
// made where the action starts and gone where it ends. The table itself does not care who
// listens; nothing listens in the table's own tests.
class TableStep {
public:
    enum class Phase { Begin, End };
    // The action's words: a button's path, "double touch", a dialog's OK.
    using Listener = std::function<void(Phase, const QString&)>;

    explicit TableStep(QString action) : action_(std::move(action)) { Tell(Phase::Begin); }
    ~TableStep() { Tell(Phase::End); }
    TableStep(const TableStep&) = delete;
    TableStep& operator=(const TableStep&) = delete;

    static inline Listener listener;

private:
    void Tell(Phase phase) const {
        if (listener)
            listener(phase, action_);
    }

    QString action_;
};
