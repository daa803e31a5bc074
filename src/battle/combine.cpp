/*
 * Lets the player join a card's pile to another pile of the battle zone. CombineCard fills the
 * drop-down and the index map in step, so that an option number leads back to its pile, and ties
 * OK to the card. OK reads the target and the side from the widgets at that moment and passes both
 * to Battle::CombineCreature; the table stays as it is until then.
 */
#include "battle/combine.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "cards/table_step.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"

#include <QStringList>

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {

platform::Button* ButtonOf(const UiRef& ref) {
    UiElement* element = ref.get();
    return element ? element->button() : nullptr;
}

bool IsOn(const UiRef& ref) {
    const UiElement* element = ref.get();
    return element && element->toggle() && element->toggle()->isOn();
}

void LowerCovers() {
    if (TableSelection* selection = FunctionInstance::selection)
        selection->SetCover(false, false);
}

} // namespace

Combine::Combine() {
    combine = Engine::Get().ui().FindRef("Combine");
    combine_target = Engine::Get().ui().FindRef("Combine/Target");
    combine_top = Engine::Get().ui().FindRef("Combine/Position/Top");
    combine_left = Engine::Get().ui().FindRef("Combine/Position/Left");
    combine_right = Engine::Get().ui().FindRef("Combine/Position/Right");
    combine_bottom = Engine::Get().ui().FindRef("Combine/Position/Bottom");
    combine_ok = Engine::Get().ui().FindRef("Combine/do/OK");
    // The listener keeps this, so the object has to stay where it is for as long as the button can
    // be clicked.
    if (platform::Button* cancel = ButtonOf(Engine::Get().ui().FindRef("Combine/do/Cancel")))
        cancel->onClick.AddListener([this] { Cancel(); });
    combine.SetActive(false);
}

platform::Dropdown* Combine::Target() const {
    UiElement* element = combine_target.get();
    return element ? element->dropdown() : nullptr;
}

void Combine::CombineCard(Card* card) {
    ddkvpC.clear();
    QStringList names;
    if (const Battle* battle = FunctionInstance::battle) {
        for (Creature* creature : battle->creatures) {
            if (card && creature == card->current)
                continue;
            // The key is the number of names so far, taken before the append. With piles A, B and
            // C and the card in B, A gets 0 and C gets 1, matching the drop-down.
            ddkvpC.insert(static_cast<qint32>(names.size()), creature);
            names << creature->Name();
        }
    }
    if (names.isEmpty() || !card) {
        LowerCovers();
        return;
    }
    combine.SetActive(true);
    if (platform::Dropdown* target = Target()) {
        target->ClearOptions();
        target->AddOptions(names);
        target->SetValue(0);
    }
    if (platform::Button* ok = ButtonOf(combine_ok)) {
        // Each opening adds a listener. Without the removal a click would also confirm the cards
        // of earlier openings.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this, card] {
            const TableStep step(QStringLiteral("Combine/do/OK"));
            Confirm(card);
        });
    }
}

// The side as an offset in cards: the unit's Display turns a y of 1 into one CardHeight along +z.
// With no toggle on there is no offset, and Confirm closes the dialog without joining.
std::optional<QVector2D> Combine::Direction() const {
    if (IsOn(combine_top))
        return QVector2D(0, 1);
    if (IsOn(combine_right))
        return QVector2D(1, 0);
    if (IsOn(combine_left))
        return QVector2D(-1, 0);
    if (IsOn(combine_bottom))
        return QVector2D(0, -1);
    return std::nullopt;
}

// A pile that left the battle zone while the dialog was open is joined to nothing.
void Combine::Confirm(Card* card) {
    const platform::Dropdown* target = Target();
    Creature* creature = target ? ddkvpC.value(target->value(), nullptr) : nullptr;
    Battle* battle = FunctionInstance::battle;
    const std::optional<QVector2D> direction = Direction();
    if (direction && creature && battle && battle->creatures.contains(creature))
        battle->CombineCreature(creature, card, *direction);
    combine.SetActive(false);
    TableSelection::selectSingle = false;
    LowerCovers();
}

void Combine::Cancel() {
    LowerCovers();
    combine.SetActive(false);
}
