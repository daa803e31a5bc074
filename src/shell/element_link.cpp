#include "shell/element_link.h"

#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/input_field.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"

void ElementLink::Clicked() {
    platform::Engine::Get().Post([element = element_] {
        if (auto* e = element.get(); e && e->button())
            e->button()->Press();
    });
}

void ElementLink::Toggled(bool on) {
    platform::Engine::Get().Post([element = element_, on] {
        if (auto* e = element.get(); e && e->toggle())
            e->toggle()->UserSet(on);
    });
}

void ElementLink::Chose(int index) {
    platform::Engine::Get().Post([element = element_, index] {
        if (auto* e = element.get(); e && e->dropdown())
            e->dropdown()->UserChoose(index);
    });
}

void ElementLink::Edited(const QString& text) {
    platform::Engine::Get().Post([element = element_, text] {
        if (auto* e = element.get(); e && e->inputField())
            e->inputField()->UserEdit(text);
    });
}
