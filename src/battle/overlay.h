#pragma once

#include "platform/ui_ref.h"

#include <QMap>
#include <QStringList>

class Card;
class Creature;
class Shield;

// The overlay dialog: puts a card, or the whole pile it lies in, onto or under another
// creature pile or shield, face up or face down. It also seals a creature pile.
class Overlay {
public:
    // Finds the dialog's elements, binds its Cancel button and hides it.
    Overlay();

    // Each opens the dialog with the other piles of its kind as targets; with none to offer
    // the dialog stays closed and the covers come down.
    void OverlayCreature(Card* card);
    void OverlayShield(Card* card);
    // The deck's top card face down and tapped onto the target card's creature pile.
    void Seal();

    platform::UiRef overlay;
    platform::UiRef overlay_target;
    platform::UiRef overlay_faceup;
    platform::UiRef overlay_top;
    platform::UiRef overlay_ok;
    // Drop-down index to target pile, as the latest opening of that kind listed them.
    QMap<qint32, Creature*> ddkvpC;
    QMap<qint32, Shield*> ddkvpS;

private:
    using Confirm = void (Overlay::*)(Card*);
    // OK gets the confirm step for the card, replacing the one of the last opening.
    void Open(const QStringList& options, Card* card, Confirm confirm);
    void ConfirmCreature(Card* card);
    void ConfirmShield(Card* card);
    void Cancel();
    // Hides the dialog, lowers the covers and ends single-pick mode.
    void Finish();

    bool IsOn(const platform::UiRef& toggle) const;
    qint32 SelectedIndex() const;
};
