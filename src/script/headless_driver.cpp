/*
 * Carries out script actions on the engine without a window. Widget actions find their element at
 * the call, then post the user call to the engine with a reference to the element in place of a
 * pointer. Tap and Resize go straight to the engine. RunFrame moves the clock and the engine on
 * together, so time passes only as the script's frames ask.
 */
#include "script/headless_driver.h"

#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/input_field.h"
#include "platform/toggle.h"
#include "script/script_error.h"
#include "script/ui_target.h"

namespace script {

using platform::UiElement;

HeadlessDriver::HeadlessDriver(platform::Engine& engine, platform::HeadlessServices& services)
    : engine_(engine), services_(services) {}

bool HeadlessDriver::quitRequested() const {
    return services_.quitRequested();
}

// The path is looked up now but the press comes later. By then the element may be gone or have
// lost its button, so the posted call checks both and otherwise does nothing.
void HeadlessDriver::Click(const QString& path) {
    UiElement& element = UiTarget(engine_, path, &UiElement::button, "button");
    engine_.Post([ref = element.ref()] {
        if (UiElement* target = ref.get(); target && target->button())
            target->button()->Press();
    });
}

void HeadlessDriver::Toggle(const QString& path, bool on) {
    UiElement& element = UiTarget(engine_, path, &UiElement::toggle, "toggle");
    // Captures on by value, since the posted call outlives this one.
    engine_.Post([ref = element.ref(), on] {
        if (UiElement* target = ref.get(); target && target->toggle())
            target->toggle()->UserSet(on);
    });
}

void HeadlessDriver::Choose(const QString& path, int index) {
    UiElement& element = UiTarget(engine_, path, &UiElement::dropdown, "dropdown");
    const auto count = element.dropdown()->options().size();
    // Checked against the options present at the call: with 3 entries, index 2 passes and index 3
    // throws. Throwing here, before the post, reports the error at the command that caused it.
    if (index >= count)
        throw ScriptError(QStringLiteral("the dropdown at %1 has no entry %2 (it has %3)")
                              .arg(path)
                              .arg(index)
                              .arg(count));
    engine_.Post([ref = element.ref(), index] {
        if (UiElement* target = ref.get(); target && target->dropdown())
            target->dropdown()->UserChoose(index);
    });
}

void HeadlessDriver::Type(const QString& path, const QString& text) {
    UiElement& element = UiTarget(engine_, path, &UiElement::inputField, "input field");
    // The text is copied into the call, because the caller's string may be gone when it runs.
    engine_.Post([ref = element.ref(), text] {
        if (UiElement* target = ref.get(); target && target->inputField())
            target->inputField()->UserEdit(text);
    });
}

// The window scrolls its view of the list and leaves the model where it is; so does this
// runner, so that both dumps agree.
void HeadlessDriver::Scroll(const QString& path, double) {
    // The lookup is kept although its result is unused, so the path goes through the same check as
    // for the other actions.
    UiTarget(engine_, path, &UiElement::scrollView, "scrolling list");
}

void HeadlessDriver::Touch(platform::Node& face) {
    // The node may be destroyed before the call runs; the touch is then dropped.
    engine_.Post([ref = face.ref()] {
        if (platform::Node* target = ref.get())
            target->scene()->TouchNode(target);
    });
}

void HeadlessDriver::Tap(const QPointF& pixel) {
    engine_.PostTap(pixel);
}

void HeadlessDriver::Resize(const QSize& pixels) {
    engine_.SetViewport(pixels);
}

void HeadlessDriver::RunFrame(double dt) {
    // The clock moves first, so code run by the frame reads the time at the frame's end.
    services_.AdvanceClock(dt);
    engine_.Frame(static_cast<float>(dt));
}

} // namespace script
