#pragma once

#include <QByteArray>
#include <QString>

// The file of the game in progress, in the private data folder beside the deck folder. This
// side only knows its frame: a header with the format's version, then chunks that each carry
// their own length and checksum. What the chunks hold is the journal's business.
class KeptGameFile {
public:
    enum class Check { None, Good, Damaged, OtherVersion, Unreadable };

    static constexpr quint32 Magic = 0x53544b47; // "STKG"
    static constexpr quint32 Version = 1;

    static QString PathIn(const QString& dataFolder);
    // Reads the whole frame: every chunk there and each checksum right.
    static Check Inspect(const QString& path);
    // Renamed to a free name beside it, so nothing of it is lost; false when it cannot be.
    static bool SetAside(const QString& path);
    static bool Remove(const QString& path);

    // The chunks of a good file; empty for any other.
    static QList<QByteArray> ReadChunks(const QString& path, Check* check = nullptr);
    // One chunk framed: length, checksum, bytes.
    static QByteArray Frame(const QByteArray& chunk);
    static QByteArray Header();

    // Set by the menu's Resume for the play table that starts next.
    static inline bool resume = false;
    // Set by a play table that could not resume the kept game, for the menu to show.
    static inline QString notice;
};
