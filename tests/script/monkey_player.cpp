/*
 * Plays the card table with random input and checks the game after what it did. Play asks
 * NextActions for commands suited to the current screen, Run delivers them, and then AfterAction,
 * the invariants, an optional extra check and CheckJournal look at the result; the first problem
 * ends the run with a Report. CheckJournal keeps one table dump per undo position, which a later
 * Undo or Redo must reproduce. Rewind relies on those dumps, so it comes after Play, while the
 * play table is still up. Both advance the same action counter, done_.
 */
#include "monkey_player.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "journal/journal.h"
#include "journal/journal_behaviours.h"
#include "json_difference.h"
#include "platform/dropdown.h"
#include "platform/scroll_view.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "script/script_error.h"
#include "script/table_card_resolver.h"
#include "script/table_dump.h"
#include "script/ui_target.h"
#include "table/table_behaviours.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using platform::UiElement;

// Set when Play starts and cleared when Play finishes its actions or the player is destroyed. It
// does not own the player, and after a reported failure it still points to it.
const MonkeyPlayer* current = nullptr;

// Both forbidden layouts, multi-colour cards, a Japanese name and an empty one, two- and
// three-face cards and one whose second face is "-": 36 ordinary cards and 4 multi-face ones.
const char deckFile[] = "True\n"
                        "True\n"
                        "Fire Bird,8,4\n"
                        "Aqua Knight,2,4\n"
                        "闇の騎士,4,4\n"
                        "Forest Elf,16,3\n"
                        "Light Guard,1,3\n"
                        "Storm Drake,10,3\n"
                        "Gold Sage,3,3\n"
                        "Bone Golem,4,3\n"
                        "Ember Fox,8,3\n"
                        "Tide Mage,2,3\n"
                        "Rainbow,31,2\n"
                        ",0,1\n"
                        "Hyperion,8,Hyperion Awakened,9,2\n"
                        "Triad,16,Triad Rising,17,Triad Apex,19,1\n"
                        "Twin,1,-,0,1\n";

// Counts a player types into the menu, the odd ones included.
const QStringList oddNumbers = {"",    "abc",        " 4 ",        "+2",          "-1",   "5.5",
                                "0x5", "2147483647", "2147483648", "99999999999", "１２", "40",
                                "39",  "26",         "25",         "0",           "  ",   "1e3"};

using script::IsInside;

// The buttons that end the play table.
bool Leaves(const UiElement* element) {
    // An element with a parent but no grandparent is a direct child of the canvas. A button of the
    // same name deeper down, inside a dialog for instance, does not count.
    return element && element->parent() && !element->parent()->parent() &&
           (element->name() == u"Return" || element->name() == u"Edit");
}

// Gives an argument the form it needs in a script line. 5.5 stays bare, while an empty text, or
// one with a space, a quote, a backslash or a #, is put in quotes: an empty count becomes "".
QString Quoted(const QString& text) {
    const bool plain = !text.isEmpty() && !text.contains(u' ') && !text.contains(u'"') &&
                       !text.contains(u'\\') && !text.contains(u'#');
    if (plain)
        return text;
    QString escaped = text;
    // Backslashes must go first. The other way round, the backslash just put before a quote would
    // itself be doubled.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

void AddPaths(QStringList& paths, const QString& prefix, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        paths << prefix + QString::number(i);
}

// Every card a user can touch, grouped by where it lies, so that the few forbidden cards
// are touched about as often as the long deck.
QList<QStringList> CardPaths() {
    QList<QStringList> groups;
    // An empty zone adds no group, so a random pick among the groups cannot land on an empty one.
    const auto add = [&groups](const QString& prefix, qsizetype count) {
        QStringList paths;
        AddPaths(paths, prefix, count);
        if (!paths.isEmpty())
            groups << paths;
    };
    add(QStringLiteral("deck/"), FunctionInstance::deck->cards.size());
    add(QStringLiteral("hand/"), FunctionInstance::hand->cards.size());
    add(QStringLiteral("mana/"), FunctionInstance::mana->cards.size());
    add(QStringLiteral("graveyard/"), FunctionInstance::graveyard->cards.size());
    add(QStringLiteral("hyperdimension/"), FunctionInstance::hyperdimension->cards.size());
    QStringList piles;
    // All shield piles share one group, with the pile before the card in the path: shields/1/0 is
    // the first card of the second pile. The creatures below are handled alike.
    const auto& shields = FunctionInstance::shieldZone->shields;
    for (qsizetype s = 0; s < shields.size(); ++s)
        AddPaths(piles, QStringLiteral("shields/%1/").arg(s), shields[s]->cards.size());
    if (!piles.isEmpty())
        groups << piles;
    piles.clear();
    const auto& creatures = FunctionInstance::battle->creatures;
    for (qsizetype p = 0; p < creatures.size(); ++p)
        AddPaths(piles, QStringLiteral("creatures/%1/").arg(p), creatures[p]->cards.size());
    if (!piles.isEmpty())
        groups << piles;
    const Forbidden* forbidden = FunctionInstance::forbidden;
    QStringList layouts;
    if (forbidden->pulse) {
        // A main card is listed only while its current zone is the forbidden one; once it lies
        // elsewhere, this path is left out. The seal lists are taken as they are. Either layout
        // may be null.
        if (forbidden->pulse->main->current == forbidden)
            layouts << QStringLiteral("forbidden/pulse/main");
        AddPaths(layouts, QStringLiteral("forbidden/pulse/seal/"), forbidden->pulse->seal.size());
    }
    if (forbidden->star) {
        for (qsizetype i = 0; i < forbidden->star->main.size(); ++i)
            if (forbidden->star->main[i]->current == forbidden)
                layouts << QStringLiteral("forbidden/star/main/%1").arg(i);
        AddPaths(layouts, QStringLiteral("forbidden/star/seal/"), forbidden->star->seal.size());
    }
    if (!layouts.isEmpty())
        groups << layouts;
    return groups;
}

} // namespace

// services_ takes the folder of dir_, engine_ takes services_, driver_ takes both and runner_
// takes driver_. Members are initialised in the order of their declaration, so that order must
// keep each one after those it uses. random_ gets a changed seed, so it does not start from the
// same one as services_.
MonkeyPlayer::MonkeyPlayer(quint32 seed)
    : seed_(seed), random_(seed ^ 0x6d6f6e6bu), services_(dir_.path(), seed),
      engine_(services_, QStringLiteral(SOLOTABLE_TEST_ASSETS)), driver_(engine_, services_),
      runner_(driver_) {
    // The behaviours are registered and the deck file is written before the first screen loads, so
    // both are in place when it does.
    RegisterTableBehaviours(engine_.behaviours());
    RegisterJournalBehaviours(engine_.behaviours());
    runner_.SetStandardOutput([](const QByteArray&) {});
    WriteDeck();
    engine_.LoadScreen(0);
    driver_.RunFrame(script::ScriptRunner::kFrameSeconds);
}

// The comparison keeps the end of one player from clearing the pointer to another that is playing.
MonkeyPlayer::~MonkeyPlayer() {
    if (current == this)
        current = nullptr;
}

const MonkeyPlayer* MonkeyPlayer::running() {
    return current;
}

void MonkeyPlayer::WriteDeck() const {
    WriteDeckInto(dir_.path());
}

// An existing folder is kept and an existing monkey.txt is overwritten, so repeated calls leave
// the same deck.
void MonkeyPlayer::WriteDeckInto(const QString& dataFolder) {
    QDir(dataFolder).mkpath(QStringLiteral("Deck"));
    QFile file(dataFolder + QStringLiteral("/Deck/monkey.txt"));
    if (file.open(QIODevice::WriteOnly))
        file.write(deckFile);
}

// -1 says that no journal is running, which differs from 0, a journal with nothing to undo.
qsizetype MonkeyPlayer::undoCount() const {
    const Journal* journal = Journal::Running();
    return journal ? journal->undoCount() : -1;
}

// Undoes every step, compares with the fresh deal, redoes every step, then wanders back and forth.
// Returns nothing when all went well, otherwise the problem. Every click also passes through
// CheckJournal, so the positions on the way are compared too where a dump exists.
std::optional<QString> MonkeyPlayer::Rewind() {
    if (engine_.screenIndex() != 2 || undoCount() < 0)
        return QStringLiteral("not on the play table");
    const auto click = [this](const char* path) -> std::optional<QString> {
        const Command command{done_.load(), QStringLiteral("click"), {QString::fromLatin1(path)}};
        Run(command);
        ++done_;
        const QStringList problems = CheckJournal(command);
        if (problems.isEmpty())
            return std::nullopt;
        return Report(problems.join(u'\n'));
    };
    const qsizetype steps = undoCount();
    for (qsizetype tries = 0; undoCount() > 0; ++tries) {
        // Bounds the loop in case the count does not fall. With 3 steps, four clicks are let
        // through, one more than needed, and the fifth round reports. The Redo loop below is
        // bounded in the same way.
        if (tries > steps)
            return QStringLiteral("Undo does not go back");
        if (std::optional<QString> problem = click("Undo"))
            return problem;
    }
    // The first entry is the dump of undo position 0. It is absent when the journal was first seen
    // at a later position, and then there is no fresh deal to compare with.
    if (stepDumps_.isEmpty() || !stepDumps_.first() || TableNow() != *stepDumps_.first())
        return QStringLiteral("every step undone, the table is not the fresh deal");
    for (qsizetype tries = 0; undoCount() < steps; ++tries) {
        if (tries > steps)
            return QStringLiteral("Redo does not go forward");
        if (std::optional<QString> problem = click("Redo"))
            return problem;
    }
    // With 5 steps to undo, back is 0 to 5, and at most that many are redone, so neither loop asks
    // for more steps than there are. A round ends no further forward than it began, so the rounds
    // tend to drift towards the fresh deal.
    for (int round = 0; round < 20; ++round) {
        const qsizetype back = Below(static_cast<int>(undoCount()) + 1);
        for (qsizetype k = 0; k < back; ++k)
            if (std::optional<QString> problem = click("Undo"))
                return problem;
        for (qsizetype k = Below(static_cast<int>(back) + 1); k > 0; --k)
            if (std::optional<QString> problem = click("Redo"))
                return problem;
    }
    return std::nullopt;
}

// actions is a total, not an amount to add: Play(100) followed by Play(150) runs 50 more, less the
// clicks a Rewind in between has counted.
std::optional<QString> MonkeyPlayer::Play(int actions) {
    current = this;
    while (done_ < actions) {
        const std::vector<Command> batch = NextActions();
        for (const Command& command : batch) {
            // A double touch whose first touch took the card away (a draw) ends there.
            if (done_ == actions ||
                (&command != &batch.front() && command.verb == u"touch" && !Touchable(command)))
                break;
            // Noted before delivery, because the action joins last_ only afterwards and a report
            // of a failed delivery must still name it.
            running_ = Line(command);
            try {
                Run(command);
            } catch (const script::ScriptError& error) {
                return Report(QStringLiteral("the action could not be delivered: ") +
                              error.message());
            }
            last_.push_back(QStringLiteral("%1: %2").arg(done_.load()).arg(running_));
            // A scroll is not a script command, so it stays out of the lines kept for a replay;
            // last_ still shows it in a report.
            if (command.verb != u"scroll")
                lines_ << running_;
            if (last_.size() > ActionsShown)
                last_.pop_front();
            ++done_;
            // Must come before the invariants are checked: on a new table it records the cards
            // that the check then accounts for.
            QStringList problems = AfterAction();
            problems += invariants_.Check(engine_);
            if (check_)
                problems += check_(engine_);
            // The journal is compared only when the checks above found nothing, so a table already
            // known to be broken does not become the dump of a step.
            if (problems.isEmpty())
                problems += CheckJournal(command);
            // One entry per action, an empty object away from the play table. When CheckJournal
            // has run a frame of its own, it has already added the entry for the table before that
            // frame, so this one belongs to its "frame" line.
            if (keepTables_)
                keptTables_ << (engine_.screenIndex() == 2 ? script::TableDump::Build(engine_)
                                                           : QJsonObject());
            if (!problems.isEmpty())
                return Report(problems.join(QStringLiteral("\n  ")));
        }
    }
    running_.clear();
    current = nullptr;
    return std::nullopt;
}

// The runner stops a switching action once the new screen has run its second frame.
QStringList MonkeyPlayer::AfterAction() {
    if (engine_.screenIndex() != 2 || engine_.screenFrames() != 2)
        return {};
    // Reached once the play screen has run exactly two frames. After other actions the function
    // has returned above, and the recorded cards stay as they were.
    ++tables_;
    invariants_.TableStarted(engine_);
    if (invariants_.tableCards() == DeckCards)
        return {};
    return {QStringLiteral("the table started with %1 cards, not the deck file's %2")
                .arg(invariants_.tableCards())
                .arg(DeckCards)};
}

// The journal entry is taken out because the same table can be reached with a different journal,
// for example by undoing a step that could then be redone.
QJsonObject MonkeyPlayer::TableNow() const {
    QJsonObject table = script::TableDump::Build(engine_, script::TableDump::Sight::Left);
    table.remove(QStringLiteral("journal"));
    return table;
}

// stepDumps_ is indexed by undo position; an entry without a value means there is nothing to
// compare at that position. undoSeen_ is the count after the last action, or -1 when no table is
// being followed. Leaving the play table drops both, so dumps of one table are not compared with
// the next.
QStringList MonkeyPlayer::CheckJournal(const Command& command) {
    const Journal* journal = Journal::Running();
    if (engine_.screenIndex() != 2 || !journal) {
        stepDumps_.clear();
        undoSeen_ = -1;
        return {};
    }
    const qsizetype undo = journal->undoCount();
    // The argument may be the bare name, as Rewind passes it, or a longer path from PathOf, so
    // only its end is compared.
    const bool moved = command.verb == u"click" && (command.args.value(0).endsWith(u"Undo") ||
                                                    command.args.value(0).endsWith(u"Redo"));
    // At first sight of a journal the list gets undo + 1 entries and only the last is filled,
    // since the earlier tables were not seen. After that, an unchanged count leaves the dumps
    // alone.
    if (undoSeen_ < 0 || undo == undoSeen_) {
        if (undoSeen_ < 0) {
            stepDumps_ = QList<std::optional<QJsonObject>>(undo + 1);
            stepDumps_[undo] = TableNow();
        }
        undoSeen_ = undo;
        return {};
    }
    undoSeen_ = undo;
    if (!moved) {
        const QJsonObject table = TableNow();
        const QJsonObject ui = table.value(u"ui").toObject();
        const bool dialogUp = ui.value(u"moveCover").toBool() || ui.value(u"otherCover").toBool();
        // Drops the dumps from this position on, as a new step replaces the steps that could be
        // redone. After undoing from 7 to 4, a new step gives 5: entries 0 to 4 stay and the new
        // dump becomes entry 5. If the count jumps further, the gap is filled with entries without
        // a value.
        stepDumps_.resize(undo);
        // A table dumped with one of the covers up is stored as no value, so a later Undo or Redo
        // to this position is not compared.
        stepDumps_.append(dialogUp ? std::nullopt : std::optional(table));
        return {};
    }
    // A card made again by an undo shows its label from the next frame on. That frame is an
    // action of its own in the kept lines, so that a replay runs it too.
    if (keepTables_) {
        keptTables_ << script::TableDump::Build(engine_);
        lines_ << QStringLiteral("frame");
    }
    driver_.RunFrame(script::ScriptRunner::kFrameSeconds);
    // Positions past the kept dumps, or stored without one, cannot be compared.
    if (undo >= stepDumps_.size() || !stepDumps_[undo])
        return {};
    ++journalChecks_;
    const QJsonObject now = TableNow();
    if (now == *stepDumps_[undo])
        return {};
    QStringList differ;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (it.value() != stepDumps_[undo]->value(it.key()))
            differ << it.key();
    const QString where = FirstDifference(now, *stepDumps_[undo]);
    // A QJsonDocument holds only an array or an object, so the value is wrapped in an array, which
    // is why it appears in brackets. The cut at 1500 characters keeps a long card list from
    // flooding the report.
    const auto text = [](const QJsonValue& value) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
            .left(1500);
    };
    return {QStringLiteral("after %1 to undo position %2 the table differs from the dump "
                           "taken after that step in: %3 (first at %6)\n  now %4\n  then %5")
                .arg(command.args.value(0))
                .arg(undo)
                .arg(differ.join(u", "))
                .arg(text(now.value(differ.first())))
                .arg(text(stepDumps_[undo]->value(differ.first())))
                .arg(where)};
}

QString MonkeyPlayer::Report(const QString& what) const {
    QString report = QStringLiteral("monkey seed %1, action %2: %3\n  last actions, oldest first "
                                    "(the first action is 0):\n")
                         .arg(seed_)
                         .arg(done_.load())
                         .arg(what);
    for (const QString& line : last_)
        report += QStringLiteral("    ") + line + u'\n';
    if (!running_.isEmpty())
        report += QStringLiteral("    %1: %2 (running)\n").arg(done_.load()).arg(running_);
    return report;
}

void MonkeyPlayer::Run(const Command& command) {
    if (command.verb != u"scroll") {
        // The functions that choose commands leave line at 0, so a copy is stamped with the number
        // of the action.
        Command numbered = command;
        numbered.line = done_.load();
        runner_.Run({numbered});
        return;
    }
    // A drag over the card list: no script line says it, so the player posts it itself.
    UiElement* view = engine_.ui().Find(command.args[0]);
    if (!view || !view->scrollView())
        throw script::ScriptError(QStringLiteral("no scroll view at ") + command.args[0]);
    // The call holds a reference and looks the view up when it runs, so a view destroyed in the
    // meantime is skipped instead of being reached through a stale pointer.
    engine_.Post([ref = view->ref(), offset = command.args[1].toFloat()] {
        if (UiElement* target = ref.get(); target && target->scrollView())
            target->scrollView()->SetOffset(offset);
    });
    driver_.RunFrame(script::ScriptRunner::kFrameSeconds);
}

QString MonkeyPlayer::Line(const Command& command) {
    QStringList tokens{command.verb};
    for (const QString& arg : command.args)
        tokens << Quoted(arg);
    return tokens.join(u' ');
}

std::vector<MonkeyPlayer::Command> MonkeyPlayer::NextActions() {
    // The widget lists hold plain pointers, and the action before may have destroyed or added
    // elements, so they are gathered afresh for each choice.
    collected_ = false;
    switch (engine_.screenIndex()) {
    case 0:
        return MenuAction();
    case 1:
        return EditorAction();
    default:
        return TableAction();
    }
}

// Only when an action needs them: a walk of the whole tree for every action would cost more
// than the actions.
void MonkeyPlayer::CollectWidgets() {
    if (collected_)
        return;
    buttons_.clear();
    toggles_.clear();
    dropdowns_.clear();
    Collect(engine_.ui().canvas());
    collected_ = true;
}

// An inactive element ends the descent, so nothing below it is gathered either. An element with
// several kinds of widget enters several lists.
void MonkeyPlayer::Collect(UiElement* element) {
    if (!element->activeSelf())
        return;
    if (element->button())
        buttons_ << element;
    if (element->toggle())
        toggles_ << element;
    if (element->dropdown())
        dropdowns_ << element;
    for (int i = 0; i < element->childCount(); ++i)
        Collect(element->child(i));
}

// Mostly a game: numbers now and then, bad ones too, and every so often the editor.
std::vector<MonkeyPlayer::Command> MonkeyPlayer::MenuAction() {
    // Out of 100: 20 type a hand count, 20 a shield count, 3 choose the deck, 1 opens the link, 3
    // go to the editor and 53 press OK.
    const int roll = Below(100);
    if (roll < 20)
        return {{0, QStringLiteral("type"), {QStringLiteral("hand"), NumberText()}}};
    if (roll < 40)
        return {{0, QStringLiteral("type"), {QStringLiteral("shield"), NumberText()}}};
    if (roll < 43)
        return {{0, QStringLiteral("choose"), {QStringLiteral("deck"), QStringLiteral("0")}}};
    if (roll < 44)
        return {{0, QStringLiteral("click"), {QStringLiteral("OpenURL")}}};
    if (roll < 47)
        return {{0, QStringLiteral("click"), {QStringLiteral("Edit")}}};
    return {{0, QStringLiteral("click"), {QStringLiteral("OK")}}};
}

std::vector<MonkeyPlayer::Command> MonkeyPlayer::EditorAction() {
    if (Below(3) < 2)
        return {{0, QStringLiteral("click"), {QStringLiteral("Return")}}};
    return {{0, QStringLiteral("click"), {QStringLiteral("Play")}}};
}

QString MonkeyPlayer::NumberText() {
    // Seven times in ten a plain number: a quarter of those from 0 to 44, which can exceed the
    // deck, the rest from 0 to 7. Otherwise one of the odd texts.
    if (Below(10) < 7)
        return QString::number(Below(Below(4) == 0 ? 45 : 8));
    return Pick(oddNumbers);
}

// A player with a dialog open mostly works the dialog.
std::vector<MonkeyPlayer::Command> MonkeyPlayer::TableAction() {
    // Each open dialog gets its own roll. If the roll misses, or no control in the dialog can be
    // reached, the choice goes on to the general one below.
    for (const auto& [dialog, percent] :
         {std::pair{"Combine", 70}, {"Overlay", 70}, {"CardTable", 35}}) {
        const UiElement* root = engine_.ui().Find(QString::fromLatin1(dialog));
        if (root && root->activeInHierarchy() && Below(100) < percent)
            if (std::optional<Command> command = WorkDialog(root))
                return {*command};
    }
    // Out of 1000: 3 leave the table, 297 click a button, 140 a list row, 300 touch cards, 80
    // toggle, 60 choose, 20 scroll, 60 tap, 30 wait and 10 run a few frames.
    const int roll = Below(1000);
    std::optional<Command> command;
    if (roll < 3) {
        if (!stay_)
            command = ClickAny({QStringLiteral("Return"), QStringLiteral("Edit")}, false);
    } else if (roll < 300) {
        command = ClickAny({}, false);
    } else if (roll < 440) {
        command = ClickAny({}, true);
    } else if (roll < 740) {
        std::vector<Command> touches = TouchAny();
        if (!touches.empty())
            return touches;
    } else if (roll < 820) {
        command = ToggleAny();
    } else if (roll < 880) {
        command = ChooseAny();
    } else if (roll < 900) {
        // With tables kept, each must match a kept line. A scroll adds a table but no line, which
        // would shift all that follow.
        if (!keepTables_)
            command = ScrollList();
    } else if (roll < 960) {
        command = TapAny();
    } else if (roll < 990) {
        command = Wait();
    } else {
        command = Command{0, QStringLiteral("frame"), {QString::number(1 + Below(4))}};
    }
    // Whatever could not be done becomes an ordinary click, and failing that a wait. The batch
    // must not be empty: Play counts only commands that ran and would otherwise ask again without
    // end.
    if (!command)
        command = ClickAny({}, false);
    return {command ? *command : Wait()};
}

// Any control of the open dialog: its buttons, toggles, drop-down and, in the card list,
// the rows.
std::optional<MonkeyPlayer::Command> MonkeyPlayer::WorkDialog(const UiElement* dialog) {
    CollectWidgets();
    QList<UiElement*> controls;
    for (const QList<UiElement*>* widgets : {&buttons_, &toggles_, &dropdowns_})
        for (UiElement* widget : *widgets)
            if (IsInside(widget, dialog))
                controls << widget;
    while (!controls.isEmpty()) {
        // takeAt removes the control it returns, so each entry is tried at most once and the loop
        // ends.
        UiElement* control = controls.takeAt(Below(controls.size()));
        if (!Reachable(control))
            continue;
        if (control->button())
            return Command{0, QStringLiteral("click"), {PathOf(control)}};
        if (control->toggle())
            return Command{0,
                           QStringLiteral("toggle"),
                           {PathOf(control), control->toggle()->isOn() ? QStringLiteral("off")
                                                                       : QStringLiteral("on")}};
        // Whatever is neither button nor toggle came from the drop-down list, so dropdown() is set
        // here. One without options is passed over, as there is no index to choose.
        const auto count = control->dropdown()->options().size();
        if (count > 0)
            return Command{0,
                           QStringLiteral("choose"),
                           {PathOf(control), QString::number(Below(static_cast<int>(count)))}};
    }
    return std::nullopt;
}

// Against 10 for any other button: the table fills up with piles to combine and overlay,
// and a reset or a replay, which clear it, come about once in a hundred actions; the log,
// whose rows go back many steps at once, now and then.
int MonkeyPlayer::Weight(const UiElement& button) {
    // A weight is the number of copies ClickAny puts in its draw. With Move2BZ at 40 and two other
    // buttons at 10, Move2BZ comes up 40 times in 60.
    static const QHash<QString, int> weights = {
        {QStringLiteral("Reset"), 3},        {QStringLiteral("Move2BZ"), 40},
        {QStringLiteral("CombineCard"), 20}, {QStringLiteral("OverlayC"), 15},
        {QStringLiteral("Undo"), 25},        {QStringLiteral("Redo"), 15},
        {QStringLiteral("Replay"), 2},       {QStringLiteral("Log"), 2},
    };
    return weights.value(button.name(), 10);
}

// names: only the buttons of these names; none: any play button but the two that leave.
// rows: only the rows of the card list.
std::optional<MonkeyPlayer::Command> MonkeyPlayer::ClickAny(const QStringList& names, bool rows) {
    const UiElement* list =
        engine_.ui().Find(QStringLiteral("CardTable/ScrollView/Viewport/Content"));
    CollectWidgets();
    QList<UiElement*> candidates;
    for (UiElement* button : std::as_const(buttons_)) {
        const bool row = list && IsInside(button, list);
        // With names given, a button must both bear one of them and be one that leaves the table.
        // Without names, those that leave are excluded and rows decides between list rows and the
        // rest; when the list is not found, no button counts as a row.
        if (!names.isEmpty() ? names.contains(button->name()) && Leaves(button)
                             : row == rows && !Leaves(button))
            for (int copies = Weight(*button); copies > 0; --copies)
                candidates << button;
    }
    while (!candidates.isEmpty()) {
        UiElement* button = candidates[Below(candidates.size())];
        if (Reachable(button))
            return Command{0, QStringLiteral("click"), {PathOf(button)}};
        // Removes all copies at once, so a heavily weighted button that cannot be reached is not
        // tried again.
        candidates.removeAll(button);
    }
    return std::nullopt;
}

std::optional<MonkeyPlayer::Command> MonkeyPlayer::ToggleAny() {
    CollectWidgets();
    QList<UiElement*> candidates = toggles_;
    while (!candidates.isEmpty()) {
        UiElement* toggle = candidates.takeAt(Below(candidates.size()));
        if (!Reachable(toggle))
            continue;
        // Seven in ten flip the toggle; the rest set on or off by a coin toss, so about 15 in 100
        // ask for the state it already has.
        const bool on = Below(10) < 7 ? !toggle->toggle()->isOn() : Below(2) == 0;
        return Command{0,
                       QStringLiteral("toggle"),
                       {PathOf(toggle), on ? QStringLiteral("on") : QStringLiteral("off")}};
    }
    return std::nullopt;
}

std::optional<MonkeyPlayer::Command> MonkeyPlayer::ChooseAny() {
    CollectWidgets();
    QList<UiElement*> candidates = dropdowns_;
    while (!candidates.isEmpty()) {
        UiElement* dropdown = candidates.takeAt(Below(candidates.size()));
        const auto count = dropdown->dropdown()->options().size();
        if (count == 0 || !Reachable(dropdown))
            continue;
        return Command{0,
                       QStringLiteral("choose"),
                       {PathOf(dropdown), QString::number(Below(static_cast<int>(count)))}};
    }
    return std::nullopt;
}

// A single touch, or two in consecutive frames: a double touch.
std::vector<MonkeyPlayer::Command> MonkeyPlayer::TouchAny() {
    QList<QStringList> groups;
    for (const QStringList& group : CardPaths()) {
        QStringList reachable;
        for (const QString& path : group)
            if (Touchable(Command{0, QStringLiteral("touch"), {path}}))
                reachable << path;
        if (!reachable.isEmpty())
            groups << reachable;
    }
    if (groups.isEmpty())
        return {};
    // The group is drawn before the card. With 30 deck cards and 2 forbidden ones as the only
    // groups, a given forbidden card comes up one time in 4 and a given deck card one in 60.
    const Command touch{0, QStringLiteral("touch"), {Pick(Pick(groups))}};
    // Both touches name the same path, not the same card, so Play tests again before the second
    // whether a card can be touched there.
    if (Below(3) == 0)
        return {touch, touch};
    return {touch};
}

std::optional<MonkeyPlayer::Command> MonkeyPlayer::ScrollList() {
    UiElement* view = engine_.ui().Find(QStringLiteral("CardTable/ScrollView"));
    if (!view || !view->activeInHierarchy())
        return std::nullopt;
    // A third of the scrolls go straight to offset 0, the others to a value from 0 to 1499.
    const int offset = Below(3) == 0 ? 0 : Below(1500);
    return Command{0, QStringLiteral("scroll"), {PathOf(view), QString::number(offset)}};
}

// Anywhere on the screen but on the two buttons that leave the table.
std::optional<MonkeyPlayer::Command> MonkeyPlayer::TapAny() {
    const QSize size = engine_.viewport();
    for (int tries = 0; tries < 5; ++tries) {
        const int x = Below(size.width());
        const int y = Below(size.height());
        const UiElement* hit = engine_.ui().ElementAt(QPointF(x, y));
        // The topmost element may be a child of the button, such as its label, so the parent is
        // tested too. A spot with no element is a valid tap. After five misses the caller falls
        // back to a click.
        if (hit && (Leaves(hit) || (hit->parent() && Leaves(hit->parent()))))
            continue;
        return Command{0, QStringLiteral("tap"), {QString::number(x), QString::number(y)}};
    }
    return std::nullopt;
}

MonkeyPlayer::Command MonkeyPlayer::Wait() {
    // From 0.02 to 0.41 seconds, in steps of 0.01.
    const double seconds = 0.02 + 0.01 * Below(40);
    return Command{0, QStringLiteral("wait"), {QString::number(seconds, 'f', 2)}};
}

// A card a finger can reach: there, on the screen and under no control or panel.
bool MonkeyPlayer::Touchable(const Command& touch) const {
    // A path that does not parse, or resolves to no card, counts as not touchable. Unreachable
    // returns a text, and an empty one means that nothing stands in the way.
    const std::optional<script::CardPath> path = script::CardPath::Parse(touch.args[0]);
    const platform::Node* face = path ? script::TableCardResolver::Resolve(*path) : nullptr;
    return face && script::ScriptRunner::Unreachable(engine_, *face).isEmpty();
}

bool MonkeyPlayer::Reachable(UiElement* element) const {
    if (!element->activeInHierarchy())
        return false;
    // Only the centre is tested. A hit on a descendant still counts as the element itself, while
    // anything else on top rules it out.
    const UiElement* top = engine_.ui().ElementAt(element->ScreenRect().center());
    if (top && top != element && !IsInside(top, element))
        return false;
    // Commands carry paths, not pointers, so the path must lead back to this very element;
    // otherwise the action would go to another one.
    return engine_.ui().Find(PathOf(element)) == element;
}

// Names from the canvas down, with "#N" where siblings share a name.
QString MonkeyPlayer::PathOf(UiElement* element) const {
    QStringList segments;
    for (const UiElement* e = element; e->parent(); e = e->parent()) {
        const UiElement* parent = e->parent();
        int named = 0;
        // Inactive siblings are counted as well, so showing or hiding one does not change the
        // path. The number is the place among all siblings, not among those that share the name.
        // The canvas itself adds no segment.
        for (int i = 0; i < parent->childCount(); ++i)
            named += parent->child(i)->name() == e->name() ? 1 : 0;
        segments.prepend(named == 1 ? e->name() : QStringLiteral("#%1").arg(e->siblingIndex()));
    }
    return segments.join(u'/');
}
