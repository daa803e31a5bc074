#pragma once

#include "menu/notice.h"
#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QList>
#include <QString>
#include <QStringList>

// The game's log on the table: the button "Log" opens a panel listing the steps the table
// has been through, in words; touching one takes the table back to just after it. The log
// can be saved as a text file. Opening and closing the panel are no steps of the game.
// The panel shows a page of the log at a time, the latest first: every row shown is an
// item of the window's own, and a thousand of them would take longer to make than a frame.
class LogPanel : public platform::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    static constexpr qsizetype PageSize = 50;

    void Open();
    void Close();
    void SaveLog();
    void PreviousPage();
    void NextPage();
    // The table as it was just after the entry's step (from 0), through undo or redo.
    void Touch(qsizetype entry);
    // The rows the panel has made so far, shown or kept for the next opening.
    qsizetype rowCount() const { return rows_.size(); }

    static const QString SavedNotice;
    static const QString SaveFailedNotice;

private:
    void Wire(const QString& path, void (LogPanel::*act)());
    void ShowPage(qsizetype page);
    void AddRow();

    platform::UiRef panel_;
    platform::UiRef entries_;
    platform::UiRef list_;
    platform::UiRef title_;
    platform::UiRef previous_;
    platform::UiRef next_;
    // Made once and kept: a longer page makes more, a shorter one hides the rest.
    QList<platform::UiRef> rows_;
    QStringList log_;
    qsizetype page_ = 0;
    Notice notice_;
};
