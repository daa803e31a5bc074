#include "journal/journal.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "deckfile/exec_parameters.h"
#include "deckfile/game_seed.h"
#include "deckfile/kept_game_file.h"
#include "journal/game_log.h"
#include "journal/kept_game_codec.h"
#include "journal/kept_game_reader.h"
#include "journal/state_capture.h"
#include "journal/state_restore.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/ui_element.h"
#include "zones/deck.h"

#include <algorithm>

using platform::Engine;
using platform::UiElement;

namespace {

Journal* running = nullptr;

} // namespace

const QString Journal::SaveFailedNotice = QStringLiteral("続きを保存できません");
const QString Journal::ResumeFailedNotice =
    QStringLiteral("続きのゲームを開けません (ファイルは残してあります)");

Journal::Journal() = default;

Journal::~Journal() {
    if (running == this) {
        running = nullptr;
        TableStep::listener = nullptr;
    }
}

Journal* Journal::Running() {
    return running;
}

QString Journal::Path() const {
    return KeptGameFile::PathIn(Engine::Get().services().DataFolder());
}

void Journal::Start() {
    if (!FunctionInstance::ui || !FunctionInstance::deck)
        return;
    running = this;
    notice_.Find(Engine::Get().ui());
    undo_ = Engine::Get().ui().FindRef(QStringLiteral("Undo"));
    redo_ = Engine::Get().ui().FindRef(QStringLiteral("Redo"));
    cover_ = Engine::Get().ui().FindRef(QStringLiteral("JournalCover"));
    for (const auto& [ref, act] : {std::pair{undo_, &Journal::Undo}, {redo_, &Journal::Redo}})
        if (UiElement* element = ref.get(); element && element->button())
            element->button()->onClick.AddListener([this, act = act] { (this->*act)(); });
    const bool resume = KeptGameFile::resume;
    KeptGameFile::resume = false;
    if (resume && !Resume()) {
        GiveUpResume();
        return;
    }
    if (!resume)
        StartFresh();
    TableStep::listener = [this](TableStep::Phase phase, const QString& action) {
        OnStep(phase, action);
    };
    Update(0);
}

// The deck file's cards take the first numbers, in the file's order, for a resumed game to
// deal its first opening again.
void Journal::StartFresh() {
    for (Card* card : FunctionInstance::deck->FileOrder())
        registry_.IdOf(card);
    history_ = std::make_unique<History>(capture_.Capture(registry_));
    setupDefined_ = registry_.size();
    setupFrame_ = KeptGameFile::Frame(SetupChunk(history_->current()));
    Save();
}

QByteArray Journal::SetupChunk(const TableState& start) const {
    KeptGameCodec::Setup setup;
    setup.handNum = ExecParameters::handNum;
    setup.shieldNum = ExecParameters::shieldNum;
    setup.star = ExecParameters::star;
    setup.pulse = ExecParameters::pulse;
    setup.deckFile = ExecParameters::deckFile;
    setup.definitions = registry_.definitions();
    setup.start = start;
    setup.seed = GameSeed::current;
    setup.fileCards = qint32(FunctionInstance::deck->FileOrder().size());
    return KeptGameCodec::EncodeSetup(setup);
}

// The file read and checked to its end before the table changes at all.
bool Journal::Resume() {
    KeptGameFile::Check check = KeptGameFile::Check::None;
    const QList<QByteArray> chunks = KeptGameFile::ReadChunks(Path(), &check);
    if (check != KeptGameFile::Check::Good)
        return false;
    std::optional<KeptGameReader::Game> game = KeptGameReader::Read(chunks);
    if (!game)
        return false;
    const KeptGameCodec::Setup& setup = game->setup;
    for (const CardRegistry::Definition& definition : std::as_const(game->definitions))
        registry_.Define(definition);
    ExecParameters::handNum = setup.handNum;
    ExecParameters::shieldNum = setup.shieldNum;
    ExecParameters::star = setup.star;
    ExecParameters::pulse = setup.pulse;
    ExecParameters::deckFile = setup.deckFile;
    if (!StateRestore::Restore(game->history->current(), registry_))
        return false;
    QList<Card*> fileOrder;
    for (qint32 id = 0; id < setup.fileCards; ++id)
        if (Card* card = registry_.At(id))
            fileOrder << card;
    FunctionInstance::deck->SetFileOrder(std::move(fileOrder));
    GameSeed::current = setup.seed;
    GameSeed::Show();
    history_ = std::move(game->history);
    setupFrame_ = KeptGameFile::Frame(chunks.first());
    setupDefined_ = setup.definitions.size();
    body_ = {std::move(game->body)};
    return true;
}

// Back to the menu, which tells the player; the file is put aside, not lost.
void Journal::GiveUpResume() {
    ended_ = true;
    running = nullptr;
    KeptGameFile::SetAside(Path());
    KeptGameFile::notice = ResumeFailedNotice;
    Engine::Get().RequestScreen(0);
}

void Journal::OnStep(TableStep::Phase phase, const QString& action) {
    if (phase == TableStep::Phase::Begin) {
        if (depth_++ == 0) {
            const Card* target = FunctionInstance::ui ? FunctionInstance::ui->targetCard : nullptr;
            targetName_ = target ? target->name : QString();
        }
        return;
    }
    if (--depth_ > 0 || ended_ || !history_)
        return;
    if (action == u"Return" || action == u"Edit") {
        EndGame();
        return;
    }
    Record(action);
}

void Journal::Record(const QString& action) {
    const TableState after = capture_.Capture(registry_);
    std::optional<JournalStep> step = History::Between(history_->current(), after);
    if (!step)
        return;
    step->text = targetName_.isEmpty() ? action : action + u' ' + targetName_;
    const bool dropsRedo = history_->redoCount() > 0;
    // The file defines the setup's cards and those of every step kept before this one.
    // The steps before it hold that already, each its own and the one before.
    step->definedBefore = setupDefined_;
    if (const qsizetype before = history_->undoCount(); before > 0) {
        const JournalStep& last = history_->steps()[before - 1];
        step->definedBefore = std::max(last.definedBefore, last.cardsAfter);
    }
    step->framed = KeptGameFile::Frame(KeptGameCodec::EncodeStep(*step, registry_.definitions()));
    history_->Add(std::move(*step), after);
    if (dropsRedo) {
        body_.clear();
        for (const JournalStep& kept : history_->steps())
            AddToBody(kept.framed);
    } else {
        AddToBody(history_->steps().last().framed);
    }
    Save();
}

void Journal::AddToBody(const QByteArray& framed) {
    if (body_.isEmpty() || body_.last().size() >= kBodyBlock)
        body_.append(framed);
    else
        body_.last() += framed;
}

// The write under way ends before the file goes, and none waiting comes after it.
void Journal::EndGame() {
    ended_ = true;
    if (writer_)
        writer_->Discard();
    KeptGameFile::Remove(Path());
}

bool Journal::Undo() {
    if (!history_ || ended_ || !history_->Back())
        return false;
    // A state the table cannot be set to is refused before anything changes, so the
    // history stays where the table is.
    if (!StateRestore::Restore(history_->current(), registry_)) {
        history_->Forward();
        return false;
    }
    Save();
    Update(0);
    return true;
}

bool Journal::Redo() {
    if (!history_ || ended_ || !history_->Forward())
        return false;
    if (!StateRestore::Restore(history_->current(), registry_)) {
        history_->Back();
        return false;
    }
    Save();
    Update(0);
    return true;
}

// The state walks the steps; the table is set to it and the game kept once, at the end.
bool Journal::GoTo(qsizetype position) {
    if (!history_ || ended_ || position < 0 || position > undoCount() + redoCount())
        return false;
    if (position == undoCount())
        return true;
    const qsizetype from = history_->undoCount();
    const auto walk = [this](qsizetype to) {
        while (history_->undoCount() > to)
            history_->Back();
        while (history_->undoCount() < to)
            history_->Forward();
    };
    walk(position);
    if (!StateRestore::Restore(history_->current(), registry_)) {
        walk(from);
        return false;
    }
    Save();
    Update(0);
    return true;
}

qsizetype Journal::undoCount() const {
    return history_ ? history_->undoCount() : 0;
}

qsizetype Journal::redoCount() const {
    return history_ ? history_->redoCount() : 0;
}

QStringList Journal::StepTexts() const {
    QStringList texts;
    if (history_)
        for (const JournalStep& step : history_->steps())
            texts << step.text;
    return texts;
}

QStringList Journal::LogEntries() const {
    return history_ ? GameLog::Entries(history_->steps(), history_->undoCount()) : QStringList();
}

// The file's parts are handed over as they are kept, shared, not joined; the writer writes
// the whole file again through a save file.
void Journal::Save() {
    if (ended_)
        return;
    if (!writer_)
        writer_ = std::make_unique<KeptGameWriter>([this](bool saved) { Saved(saved); });
    savedInFrame_ = Engine::Get().screenFrames();
    writer_->PutSoon({Path(), KeptGameFile::Header(), setupFrame_, body_,
                      KeptGameFile::Frame(KeptGameCodec::EncodePosition(history_->undoCount()))});
}

// Told once when saving starts failing, and again only after a save went through.
void Journal::Saved(bool saved) {
    if (ended_)
        return;
    if (!saved && !saveFailed_)
        notice_.Show(SaveFailedNotice);
    saveFailed_ = !saved;
}

void Journal::Flush() {
    if (writer_)
        writer_->Flush();
}

void Journal::SetInteractable(const platform::UiRef& button, bool interactable) {
    if (UiElement* element = button.get(); element && element->button())
        element->button()->SetInteractable(interactable);
}

// The two buttons follow the history, and their cover the cover of the other buttons.
// Without an event loop between frames (a table run frame by frame) the write of a step
// starts in the next frame at the latest.
void Journal::Update(float dt) {
    if (writer_ && savedInFrame_ != Engine::Get().screenFrames())
        writer_->Wake();
    notice_.Update(dt);
    SetInteractable(undo_, !ended_ && undoCount() > 0);
    SetInteractable(redo_, !ended_ && redoCount() > 0);
    const UiElement* otherCover = UI::otherCover.get();
    cover_.SetActive(otherCover && otherCover->activeSelf());
}
