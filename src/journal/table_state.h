#pragma once

#include "platform/random_source.h"

#include <QByteArray>
#include <QList>
#include <QQuaternion>
#include <QStringList>
#include <QVector3D>

// One moment of the play table, in three parts. `cards` holds a CardRecord per card id;
// `table` the piles, layouts and counters, decoded as TablePart; `view` what the player
// looks at and has picked, decoded as ViewPart. A step is a change of cards or table; the
// view only rides along.
struct TableState {
    QByteArray cards;
    QByteArray table;
    QByteArray view;

    qsizetype cardCount() const;
    bool SameTable(const TableState& other) const {
        return cards == other.cards && table == other.table;
    }
    bool operator==(const TableState&) const = default;
};

struct TablePart {
    struct Pile {
        QVector3D position;
        QQuaternion rotation;
        bool tapped = false;
        QString name;
    };
    struct Unit {
        float width = 0;
        float height = 0;
        QVector3D position;
        QQuaternion rotation;
        bool tapped = false;
        // Indices into creatures, in their order there.
        QList<qint32> members;
    };
    struct Layout {
        bool present = false;
        QVector3D position;
        QQuaternion rotation;
        // The layout's own cards by number, in its order, also those carried into another
        // zone since.
        QList<qint32> main;
    };

    qint32 shieldCount = 0;
    platform::RandomSource::State random;
    Layout pulse;
    Layout star;
    QList<Pile> shields;
    QList<Pile> creatures;
    QList<Unit> units;

    QByteArray Encode() const;
    // False when the bytes do not read as a whole part.
    bool Decode(const QByteArray& bytes);
};

struct ViewPart {
    struct Row {
        // -1: the row's card is no longer on the table.
        qint32 card = -1;
        QString label;
        QString texture;
        bool on = false;
    };

    qint32 target = -1;
    bool selectSingle = false;
    QList<qint32> selected;
    bool listOpen = false;
    bool listMulti = false;
    QList<Row> rows;
    QStringList combineOptions;
    qint32 combineValue = 0;
    QStringList overlayOptions;
    qint32 overlayValue = 0;

    QByteArray Encode() const;
    bool Decode(const QByteArray& bytes);
};
