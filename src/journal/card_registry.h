#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class Card;

// The cards of one game by number. A card keeps its number for the whole game, also while
// it is off the table (a forbidden layout's own card after a reset); a card the table has
// let go of is made again from its definition when a state needs it back, and owned here.
class CardRegistry {
public:
    // One face for an ordinary card, two or three for a multi-face card.
    struct Definition {
        QStringList names;
        QList<qint32> colors;
        bool multiFace() const { return names.size() > 1; }
        bool operator==(const Definition&) const = default;
    };

    CardRegistry();
    ~CardRegistry();
    CardRegistry(const CardRegistry&) = delete;
    CardRegistry& operator=(const CardRegistry&) = delete;

    // A new card gets the next number.
    qint32 IdOf(Card* card);
    // -1 for a card without a number.
    qint32 Find(const Card* card) const;
    // Null while the card is off the table.
    Card* At(qint32 id) const;
    // The card, made again when it is gone.
    Card* Revive(qint32 id);
    // The card object is no longer this number's.
    void Release(qint32 id);

    qsizetype size() const { return definitions_.size(); }
    const QList<Definition>& definitions() const { return definitions_; }
    // For a kept game: the numbers are given in order, the cards made as they are needed.
    void Define(const Definition& definition);

private:
    static Definition DefinitionOf(const Card& card);

    QList<Definition> definitions_;
    QList<Card*> cards_;
    QHash<const Card*, qint32> ids_;
    std::vector<std::unique_ptr<Card>> made_;
};
