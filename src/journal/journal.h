#pragma once

#include "cards/table_step.h"
#include "journal/card_registry.h"
#include "journal/history.h"
#include "journal/kept_game_writer.h"
#include "journal/state_capture.h"
#include "menu/notice.h"
#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The play table's history: every step the player makes is recorded, can be undone and
// redone, and the game is kept in the private data folder after each one (written behind
// the frames, the latest state winning), so that the menu can resume it after the app was
// closed or killed. It starts after the table's own start,
// from the deal that start made or from the kept game the menu asked for.
class Journal : public platform::Behaviour {
public:
    Journal();
    ~Journal() override;

    void Start() override;
    void Update(float dt) override;

    bool Undo();
    bool Redo();
    // Undoes or redoes until position steps are done: the table just after that step.
    bool GoTo(qsizetype position);
    qsizetype undoCount() const;
    qsizetype redoCount() const;
    // What each step did, in words, oldest first.
    QStringList StepTexts() const;
    // The log: the steps the table has been through, each after its turn.
    QStringList LogEntries() const;
    // The game's history as it stands; null before the start.
    const History* history() const { return history_.get(); }
    // Waits until the kept game on the disk is the game as it stands, and shows a failure.
    void Flush();

    // The journal of the running play table, or null.
    static Journal* Running();

    // The notices shown on the table and, for a kept game that cannot be resumed, in the
    // menu.
    static const QString SaveFailedNotice;
    static const QString ResumeFailedNotice;

private:
    void OnStep(TableStep::Phase phase, const QString& action);
    void Record(const QString& action);
    void StartFresh();
    bool Resume();
    void GiveUpResume();
    void EndGame();
    void Save();
    void AddToBody(const QByteArray& framed);
    void Saved(bool saved);
    static void SetInteractable(const platform::UiRef& button, bool interactable);
    QString Path() const;
    QByteArray SetupChunk(const TableState& start) const;

    CardRegistry registry_;
    StateCapture capture_;
    std::unique_ptr<History> history_;
    // The kept file's chunks before the position's: the setup's and each step's, framed; the
    // steps' in blocks of about kBodyBlock bytes, a new step added to the last one.
    QByteArray setupFrame_;
    QList<QByteArray> body_;
    static constexpr qsizetype kBodyBlock = 64 * 1024;
    qsizetype setupDefined_ = 0;
    int depth_ = 0;
    QString targetName_;
    bool ended_ = false;
    bool saveFailed_ = false;
    // The engine's frame count at the last save.
    int savedInFrame_ = -1;
    platform::UiRef undo_;
    platform::UiRef redo_;
    platform::UiRef cover_;
    Notice notice_;
    // Last, so that it goes first and its final write still finds everything else.
    std::unique_ptr<KeptGameWriter> writer_;
};
