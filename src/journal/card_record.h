#pragma once

#include <QByteArray>
#include <QQuaternion>
#include <QVector3D>

// Where one card is and how it lies, in a fixed number of bytes, so that two states of the
// table compare card by card and a step keeps only the cards it changed.
struct CardRecord {
    enum Place : quint8 {
        Nowhere,
        InDeck,
        InHand,
        InMana,
        InGraveyard,
        InHyperdimension,
        InShield,
        InCreature,
        PulseMain,
        PulseSeal,
        StarMain,
        StarSeal,
        PlaceCount
    };
    enum Flag : quint8 { Tapped = 1, Flipped = 2, Label = 4 };

    static constexpr qsizetype Size = 36;

    quint8 place = Nowhere;
    quint8 flags = 0;
    quint8 face = 0;
    // The shield or creature pile, by its index in its zone's list.
    quint16 pile = 0;
    // In the list the place names.
    quint16 index = 0;
    QVector3D position;
    QQuaternion rotation;

    void WriteTo(char* bytes) const;
    static CardRecord ReadFrom(const char* bytes);
    static QByteArray Absent();
};
