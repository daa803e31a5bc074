/*
 * Shows the journal's log in pages, brings the table back to the step whose row is touched, and
 * saves the log as text. Start() looks up the panel's elements and wires its buttons. Open() takes
 * a copy of the entries into log_, which paging then works on, and ShowPage() fills a set of rows
 * that is reused from page to page. Saving asks the journal for its entries again, so it does not
 * depend on the panel having been opened.
 */
#include "journal/log_panel.h"

#include "deckfile/exec_parameters.h"
#include "deckfile/game_seed.h"
#include "journal/game_log.h"
#include "journal/journal.h"
#include "journal/log_file.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/ui_element.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

using platform::Engine;
using platform::UiElement;

const QString LogPanel::SavedNotice = QStringLiteral("ログを保存しました: ");
const QString LogPanel::SaveFailedNotice = QStringLiteral("ログを保存できません");

namespace {

// Without a running journal the list is empty, and the panel still opens, with its plain title.
QStringList Entries() {
    const Journal* journal = Journal::Running();
    return journal ? journal->LogEntries() : QStringList();
}

} // namespace

void LogPanel::Start() {
    notice_.Find(Engine::Get().ui());
    panel_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel"));
    list_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel/List"));
    entries_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel/List/Viewport/Entries"));
    title_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel/Title"));
    previous_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel/Prev"));
    next_ = Engine::Get().ui().FindRef(QStringLiteral("LogPanel/Next"));
    Wire(QStringLiteral("Log"), &LogPanel::Open);
    Wire(QStringLiteral("LogPanel/Close"), &LogPanel::Close);
    Wire(QStringLiteral("LogPanel/Save"), &LogPanel::SaveLog);
    Wire(QStringLiteral("LogPanel/Prev"), &LogPanel::PreviousPage);
    Wire(QStringLiteral("LogPanel/Next"), &LogPanel::NextPage);
    // Hidden only after the look-ups and the wiring above are done.
    panel_.SetActive(false);
}

void LogPanel::Update(float dt) {
    notice_.Update(dt);
}

void LogPanel::Wire(const QString& path, void (LogPanel::*act)()) {
    if (UiElement* element = Engine::Get().ui().Find(path); element && element->button())
        element->button()->onClick.AddListener([this, act] { (this->*act)(); });
}

// The latest steps in view: that is where a player looks back from.
void LogPanel::Open() {
    UiElement* panel = panel_.get();
    if (!panel)
        return;
    log_ = Entries();
    panel->SetActive(true);
    // The last page that has entries: were PageSize 50, 100 entries would give 99 / 50 = 1, the
    // second page, where 100 / 50 would give an empty third.
    ShowPage(log_.isEmpty() ? 0 : (log_.size() - 1) / PageSize);
}

void LogPanel::Close() {
    panel_.SetActive(false);
}

void LogPanel::PreviousPage() {
    if (page_ > 0)
        ShowPage(page_ - 1);
}

void LogPanel::NextPage() {
    // Goes on only if the next page's first entry exists.
    if ((page_ + 1) * PageSize < log_.size())
        ShowPage(page_ + 1);
}

void LogPanel::ShowPage(qsizetype page) {
    page_ = page;
    const qsizetype first = page * PageSize;
    const qsizetype count = std::clamp<qsizetype>(log_.size() - first, 0, PageSize);
    // Rows are added when a page needs more and are never removed. The loop ends because AddRow()
    // appends something even when it fails.
    while (rows_.size() < count)
        AddRow();
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        UiElement* row = rows_[i].get();
        if (!row)
            continue;
        // Rows past the count still hold an earlier page's text, so they are hidden.
        const bool shown = i < count;
        if (shown && row->text())
            row->text()->SetText(log_[first + i]);
        row->SetActive(shown);
    }
    if (UiElement* title = title_.get(); title && title->text())
        title->text()->SetText(log_.isEmpty() ? QStringLiteral("ログ")
                                              : QStringLiteral("ログ %1-%2 / %3")
                                                    .arg(first + 1)
                                                    .arg(first + count)
                                                    .arg(log_.size()));
    for (const auto& [ref, on] :
         {std::pair{previous_, page > 0}, std::pair{next_, first + count < log_.size()}})
        if (UiElement* button = ref.get(); button && button->button())
            button->button()->SetInteractable(on);
    // Laid out first, so that the offset is set against the rows just shown; the largest float
    // asks for the end of the list.
    Engine::Get().ui().ApplyLayouts();
    if (UiElement* list = list_.get(); list && list->scrollView())
        list->scrollView()->SetOffset(std::numeric_limits<float>::max());
}

void LogPanel::AddRow() {
    const qsizetype index = rows_.size();
    const QJsonObject prefab =
        Engine::Get().resources().LoadTemplate(QStringLiteral("Prefab/LogEntry"));
    UiElement* parent = entries_.get();
    UiElement* row =
        prefab.isEmpty() || !parent ? nullptr : Engine::Get().ui().Instantiate(prefab, parent);
    if (!row) {
        // An empty reference keeps the later rows at their own index, and ShowPage() skips it.
        rows_ << platform::UiRef();
        return;
    }
    // page_ is read at the touch, not now, because the row is reused: with a PageSize of 50, row 3
    // means entry 3 on page 0 and entry 103 on page 2.
    if (row->button())
        row->button()->onClick.AddListener([this, index] { Touch(page_ * PageSize + index); });
    rows_ << row->ref();
}

// The panel closes on the table it brought back.
void LogPanel::Touch(qsizetype entry) {
    Journal* journal = Journal::Running();
    // Checked against the journal as it stands now, since log_ was copied when the panel opened.
    if (!journal || entry < 0 || entry >= journal->undoCount() + journal->redoCount())
        return;
    // Entries count from 0 and GoTo() takes the number of steps done, so entry 0 needs 1.
    journal->GoTo(entry + 1);
    Close();
}

void LogPanel::SaveLog() {
    const QString deck = GameLog::DeckName(ExecParameters::deckFile);
    const QString saved = LogFile::Save(Engine::Get().services().DataFolder(),
                                        GameLog::FileName(QDateTime::currentDateTime(), deck),
                                        GameLog::Text(deck, GameSeed::current, Entries()));
    // An empty name means that nothing was saved; otherwise the notice shows the name in use,
    // which may have a number added.
    notice_.Show(saved.isEmpty() ? SaveFailedNotice : SavedNotice + saved);
}
