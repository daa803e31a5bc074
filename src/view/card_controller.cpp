/*
 * Turns touches on a card into a selection or a double touch. Update ages the time since the last
 * touch, and OnTouch reads it to choose between SingleClick and the zone's DoubleClick.
 */
#include "view/card_controller.h"

#include "core/card.h"
#include "core/function_instance.h"
#include "core/table_step.h"
#include "core/zone.h"
#include "play_ui/ui.h"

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
        // A third quick touch therefore starts a new pair.
        isDoubleTapStart = false;
    } else {
        SingleClick();
        isDoubleTapStart = true;
    }
    doubleTapTime = 0;
}

void CardController::SingleClick() {
    UI* ui = FunctionInstance::ui;
    if (!ui || !card)
        return;
    // Deselecting comes first, so touching the selected card again leaves it selected.
    if (ui->targetCard)
        ui->targetCard->Selected(false);
    card->Selected(true);
    ui->targetCard = card;
}
