#pragma once

#include "monkey_invariants.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_command.h"
#include "script/script_runner.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class UiElement;
}

// A seeded random player on the headless engine, started as the app starts, with one
// 40-card deck in its data folder. Every action is a script line delivered through the
// script runner as a user's (a button, a card's face, a toggle, a drop-down entry, a
// typed number, a touch anywhere, a wait), or a drag of the card list, which no script line
// says; the table's invariants are checked after each one. The same seed plays the same
// game.
class MonkeyPlayer {
public:
    // The deck file's cards, ordinary and multi-face.
    static constexpr int DeckCards = 40;
    static constexpr int ActionsShown = 30;

    explicit MonkeyPlayer(quint32 seed);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    // Plays until that many actions ran or an invariant broke. Returns the report of the
    // break: the seed, the action's index, what broke and the last actions as script lines.
    std::optional<QString> Play(int actions);
    // What has happened so far, for a crash: the seed, the action running and the last ones.
    QString Report(const QString& what) const;

    int actions() const { return done_; }
    // The player no longer leaves the play table once there.
    void StayOnTable() { stay_ = true; }
    // Keeps every action as a script line and the table's dump, with its journal, after it;
    // the card list is then never dragged, which no script line says.
    void KeepTables() { keepTables_ = true; }
    const QStringList& lines() const { return lines_; }
    // Run after each action with the invariants; what it returns are problems.
    void CheckEachAction(std::function<QStringList(platform::Engine&)> check) {
        check_ = std::move(check);
    }
    // After each line: the table's dump, or an empty object off the play table.
    const QList<QJsonObject>& tableDumps() const { return keptTables_; }
    // Undoes every step, checking each position's dump, then redoes them all and goes back
    // and forth at random; the problems found.
    std::optional<QString> Rewind();
    qsizetype undoCount() const;
    // The deck file the player plays.
    static void WriteDeckInto(const QString& dataFolder);
    int checks() const { return invariants_.checks(); }
    int tables() const { return tables_; }
    // The clock of the game: every frame the actions and waits ran.
    double playSeconds() const { return services_.Clock(); }

    // The player whose action is running, for the crash report.
    static const MonkeyPlayer* running();

private:
    using Command = script::ScriptCommand;

    void WriteDeck() const;
    std::vector<Command> NextActions();
    std::vector<Command> MenuAction();
    std::vector<Command> EditorAction();
    std::vector<Command> TableAction();
    std::optional<Command> WorkDialog(const platform::UiElement* dialog);
    std::optional<Command> ClickAny(const QStringList& prefixes, bool rows);
    static int Weight(const platform::UiElement& button);
    std::optional<Command> ToggleAny();
    std::optional<Command> ChooseAny();
    std::vector<Command> TouchAny();
    std::optional<Command> ScrollList();
    std::optional<Command> TapAny();
    Command Wait();
    QString NumberText();
    // Shown, not covered at its centre, and found again by the path the command names.
    bool Reachable(platform::UiElement* element) const;
    bool Touchable(const Command& touch) const;
    QString PathOf(platform::UiElement* element) const;
    void CollectWidgets();
    void Collect(platform::UiElement* element);
    void Run(const Command& command);
    // A play table that has just started: its cards are counted.
    QStringList AfterAction();
    // Undo and redo take the table back to the dump taken right after that step.
    QStringList CheckJournal(const Command& command);
    QJsonObject TableNow() const;
    int Below(int bound) { return static_cast<int>(random_.bounded(bound)); }
    template <class T> const T& Pick(const QList<T>& items) { return items[Below(items.size())]; }

    static QString Line(const Command& command);

    const quint32 seed_;
    QTemporaryDir dir_;
    QRandomGenerator random_;
    platform::HeadlessServices services_;
    platform::Engine engine_;
    script::HeadlessDriver driver_;
    script::ScriptRunner runner_;
    MonkeyInvariants invariants_;
    // The shown widgets of the screen, collected for the action being chosen.
    QList<platform::UiElement*> buttons_;
    QList<platform::UiElement*> toggles_;
    QList<platform::UiElement*> dropdowns_;
    bool collected_ = false;
    std::deque<QString> last_;
    QString running_;
    std::atomic<int> done_ = 0;
    int tables_ = 0;
    // The table's dump right after the step that led to each undo position; none where the
    // step left a dialog open, which an undo closes.
    QList<std::optional<QJsonObject>> stepDumps_;
    qsizetype undoSeen_ = -1;
    int journalChecks_ = 0;
    bool stay_ = false;
    bool keepTables_ = false;
    QStringList lines_;
    QList<QJsonObject> keptTables_;
    std::function<QStringList(platform::Engine&)> check_;

public:
    // How many undos and redos were compared with the dump of their step.
    int journalChecks() const { return journalChecks_; }
};
