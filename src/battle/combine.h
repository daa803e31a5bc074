#pragma once

#include "platform/ui_ref.h"

#include <QMap>
#include <QVector2D>
#include <optional>

class Card;
class Creature;

namespace platform {
class Dropdown;
}

// The combine dialog: joins a card's pile to another pile of the battle zone, on one of
// its four sides. The covers are up while it is open.
class Combine {
public:
    // Finds the dialog's elements, binds Cancel and hides the dialog.
    Combine();

    // Offers every pile but the card's own; with none to offer the dialog stays closed and
    // the covers come down.
    void CombineCard(Card* card);

    platform::Dropdown* Target() const;

    platform::UiRef combine;
    platform::UiRef combine_target;
    platform::UiRef combine_top;
    platform::UiRef combine_bottom;
    platform::UiRef combine_right;
    platform::UiRef combine_left;
    platform::UiRef combine_ok;
    // Option i of the drop-down names the pile ddkvpC[i].
    QMap<qint32, Creature*> ddkvpC;

private:
    void Confirm(Card* card);
    void Cancel();
    // The first toggle on, in the order Top, Right, Left, Bottom.
    std::optional<QVector2D> Direction() const;
};
