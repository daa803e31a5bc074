/*
 * Tells a single touch on a card's face from a double one by the time since the last touch, which
 * Update() adds up.
 */
#include "cards/card_controller.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "cards/table_step.h"
#include "cards/zone.h"

void CardController::Update(float dt) {
    doubleTapTime += dt;
    if (doubleTapTime >= DoubleTapWindow)
        isDoubleTapStart = false;
}

// The double touch leaves the selection as the first touch made it.
void CardController::OnTouch() {
    if (isDoubleTapStart) {
        if (doubleTapTime < DoubleTapWindow) {
            if (card && card->current) {
                const TableStep step(QStringLiteral("double touch"));
                card->current->DoubleClick(card);
            }
        } else {
            SingleClick();
        }
        // A finished pair starts afresh: a third quick touch counts as a first.
        isDoubleTapStart = false;
    } else {
        SingleClick();
        isDoubleTapStart = true;
    }
    doubleTapTime = 0;
}

void CardController::SingleClick() {
    TableSelection* selection = FunctionInstance::selection;
    if (!selection || !card)
        return;
    // Touching the target again drops and selects it anew, which moves it to the end of
    // selectedCards().
    if (selection->targetCard)
        selection->targetCard->Selected(false);
    card->Selected(true);
    selection->targetCard = card;
}
