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
#include <limits>

using platform::Engine;
using platform::UiElement;

const QString LogPanel::SavedNotice = QStringLiteral("ログを保存しました: ");
const QString LogPanel::SaveFailedNotice = QStringLiteral("ログを保存できません");

namespace {

platform::UiRef Found(const QString& path) {
    UiElement* element = Engine::Get().ui().Find(path);
    return element ? element->ref() : platform::UiRef();
}

QStringList Entries() {
    const Journal* journal = Journal::Running();
    return journal ? journal->LogEntries() : QStringList();
}

} // namespace

void LogPanel::Start() {
    notice_.Find(Engine::Get().ui());
    panel_ = Found(QStringLiteral("LogPanel"));
    list_ = Found(QStringLiteral("LogPanel/List"));
    entries_ = Found(QStringLiteral("LogPanel/List/Viewport/Entries"));
    Wire(QStringLiteral("Log"), &LogPanel::Open);
    Wire(QStringLiteral("LogPanel/Close"), &LogPanel::Close);
    Wire(QStringLiteral("LogPanel/Save"), &LogPanel::SaveLog);
    panel_.SetActive(false);
}

void LogPanel::Update(float dt) {
    notice_.Update(dt);
}

void LogPanel::Wire(const QString& path, void (LogPanel::*act)()) {
    if (UiElement* element = Engine::Get().ui().Find(path); element && element->button())
        element->button()->onClick.AddListener([this, act] { (this->*act)(); });
}

// The latest step in view: that is where a player looks back from.
void LogPanel::Open() {
    UiElement* panel = panel_.get();
    if (!panel)
        return;
    Fill(Entries());
    panel->SetActive(true);
    Engine::Get().ui().ApplyLayouts();
    if (UiElement* list = list_.get(); list && list->scrollView())
        list->scrollView()->SetOffset(std::numeric_limits<float>::max());
}

void LogPanel::Close() {
    panel_.SetActive(false);
}

void LogPanel::Fill(const QStringList& entries) {
    while (rows_.size() < entries.size())
        AddRow();
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        UiElement* row = rows_[i].get();
        if (!row)
            continue;
        const bool shown = i < entries.size();
        if (shown && row->text())
            row->text()->SetText(entries[i]);
        row->SetActive(shown);
    }
}

void LogPanel::AddRow() {
    const qsizetype index = rows_.size();
    const QJsonObject prefab =
        Engine::Get().resources().LoadTemplate(QStringLiteral("Prefab/LogEntry"));
    UiElement* parent = entries_.get();
    UiElement* row =
        prefab.isEmpty() || !parent ? nullptr : Engine::Get().ui().Instantiate(prefab, parent);
    if (!row) {
        rows_ << platform::UiRef();
        return;
    }
    if (row->button())
        row->button()->onClick.AddListener([this, index] { Touch(index); });
    rows_ << row->ref();
}

// The panel closes on the table it brought back.
void LogPanel::Touch(qsizetype entry) {
    Journal* journal = Journal::Running();
    if (!journal || entry < 0 || entry >= journal->undoCount() + journal->redoCount())
        return;
    journal->GoTo(entry + 1);
    Close();
}

void LogPanel::SaveLog() {
    const QString deck = GameLog::DeckName(ExecParameters::deckFile);
    const QString saved = LogFile::Save(Engine::Get().services().DataFolder(),
                                        GameLog::FileName(QDateTime::currentDateTime(), deck),
                                        GameLog::Text(deck, GameSeed::current, Entries()));
    notice_.Show(saved.isEmpty() ? SaveFailedNotice : SavedNotice + saved);
}
