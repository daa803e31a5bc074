#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One step of a game: what the player did, in words, and what it changed, both ways. Only
// the cards it moved or turned are kept, and the table and view parts when they changed.
struct JournalStep {
    struct CardChange {
        qint32 id = 0;
        QByteArray before;
        QByteArray after;
    };

    QString text;
    qsizetype cardsBefore = 0;
    qsizetype cardsAfter = 0;
    QList<CardChange> cards;
    bool tableChanged = false;
    QByteArray tableBefore;
    QByteArray tableAfter;
    bool viewChanged = false;
    QByteArray viewBefore;
    QByteArray viewAfter;
    // How many cards the kept file has defined before this step; the step defines the rest.
    qsizetype definedBefore = 0;
    // The step as it stands in the kept file, framed; made once.
    QByteArray framed;

    qsizetype bytes() const;
};
