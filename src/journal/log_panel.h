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
class LogPanel : public platform::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    void Open();
    void Close();
    void SaveLog();
    // The table as it was just after the entry's step (from 0), through undo or redo.
    void Touch(qsizetype entry);
    // The rows the panel has made so far, shown or kept for the next opening.
    qsizetype rowCount() const { return rows_.size(); }

    static const QString SavedNotice;
    static const QString SaveFailedNotice;

private:
    void Wire(const QString& path, void (LogPanel::*act)());
    void Fill(const QStringList& entries);
    void AddRow();

    platform::UiRef panel_;
    platform::UiRef entries_;
    platform::UiRef list_;
    // Made once and kept: a longer log makes more, a shorter one hides the rest.
    QList<platform::UiRef> rows_;
    Notice notice_;
};
