/*
 * Each slot posts a task to the engine instead of touching the model from the control's signal.
 * The task holds its own copies of the element reference and the shared list, so it does not need
 * this link to be alive when it runs. It looks the element up only then, and skips the input if
 * the element or its component is gone.
 */
#include "shell/element_link.h"

#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/input_field.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"

namespace {

void Note(const ElementLink::Acted& acted, const platform::UiRef& element) {
    if (acted)
        acted->push_back(element);
}

} // namespace

void ElementLink::Clicked() {
    platform::Engine::Get().Post([element = element_] {
        if (auto* e = element.get(); e && e->button())
            e->button()->Press();
    });
}

void ElementLink::Toggled(bool on) {
    platform::Engine::Get().Post([element = element_, acted = acted_, on] {
        if (auto* e = element.get(); e && e->toggle())
            e->toggle()->UserSet(on);
        // Noted even when the element was not found, after the input so that the model has already
        // answered.
        Note(acted, element);
    });
}

void ElementLink::Chose(int index) {
    platform::Engine::Get().Post([element = element_, acted = acted_, index] {
        if (auto* e = element.get(); e && e->dropdown())
            e->dropdown()->UserChoose(index);
        Note(acted, element);
    });
}

void ElementLink::Edited(const QString& text) {
    platform::Engine::Get().Post([element = element_, acted = acted_, text] {
        if (auto* e = element.get(); e && e->inputField())
            e->inputField()->UserEdit(text);
        Note(acted, element);
    });
}
