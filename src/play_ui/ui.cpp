/*
 * Resets the card selection state: nothing listed, single-pick mode off.
 */
#include "play_ui/ui.h"

void UI::UiSetting() {
    targetCardList.clear();
    selectSingle = false;
}

void UI::SetCover(bool move, bool other) {
    (void)move;
    (void)other;
}
