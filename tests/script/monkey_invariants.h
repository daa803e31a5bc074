#pragma once

#include "platform/node_ref.h"
#include "platform/ui_ref.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>

class Card;
class Zone;

namespace platform {
class Engine;
}

// What must hold on every screen after every action: on the play table, every card in
// exactly one list with current naming that list's owner, no empty pile or shield, one
// label per shield, every member of a combined creature listed and mapped to its unit,
// the registry naming the live objects of this table; on the other screens, an empty
// registry.
class MonkeyInvariants {
public:
    // A play table has just started: its cards are the ones every later check accounts for.
    void TableStarted(platform::Engine& engine);
    // One line per broken invariant; empty when all hold.
    QStringList Check(platform::Engine& engine);

    int checks() const { return checks_; }
    // The cards the table started with.
    qsizetype tableCards() const { return tableCards_.size(); }

private:
    using Owners = QHash<const Card*, const Zone*>;

    void CheckRegistry();
    void CheckEmptyRegistry();
    void CheckCards();
    void AddList(Owners& owners, const QList<Card*>& cards, const Zone* owner,
                 const platform::Node* node, const QString& where);
    void CheckSpecials(const Owners& owners);
    void CheckAccounted(const Owners& owners);
    // where names the card for a report; it is spelt out only when something is wrong.
    void CheckCard(const Card& card, const std::function<QString()>& where);
    void CheckPiles();
    void CheckShields();
    void CheckCombined();
    void CheckControls(const Owners& owners);
    bool Live(const Card* card, const Owners& owners) const;
    void Fail(const QString& problem) { problems_ << problem; }

    // The screen nodes of the table that started last, by registry slot.
    std::array<platform::NodeRef, 8> zoneNodes_;
    std::array<platform::UiRef, 7> uiNodes_;
    // The cards of the deck file, and every special card a forbidden layout has shown.
    QSet<const Card*> tableCards_;
    QSet<const Card*> specials_;
    QStringList problems_;
    int checks_ = 0;
};
