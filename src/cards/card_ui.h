#pragma once

#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QString>
#include <vector>

namespace platform {
class Text;
class UiElement;
} // namespace platform

// A card's name label: a text on the screen that follows the card's node every frame while
// it is shown.
// The label is made when the component starts; show and hide wishes that come before
// that are kept, and the last one counts.
class CardUI final : public platform::Behaviour {
public:
    ~CardUI() override;

    void Start() override;
    void Update(float dt) override;

    void Display(bool display);
    void Rename(const QString& newName);
    // Whether the label is there and its text drawn.
    bool shown() const;
    // The last show or hide wish, made or still waiting for the label.
    bool displayed() const;
    // The label element, or nullptr before it is made.
    platform::UiElement* label() const { return uiObject ? element_ : nullptr; }
    // The labels whose template's own text was last shown by Display(), in no order: the
    // only ones the placing of labels looks at, of the hundreds of the table.
    static const std::vector<CardUI*>& textsOn() { return textsOn_; }

    QString cardName;

private:
    platform::Text* Label() const;
    void Follow();
    void SetShown(bool display);
    // before: what displayed() said before the change.
    void TellIfChanged(bool before);

    platform::UiRef uiObject;
    // What uiObject holds, and the text on that element when it has one (an element keeps
    // its widgets for as long as it lives): read while uiObject says the label is there,
    // without taking the handle every frame.
    platform::UiElement* element_ = nullptr;
    platform::Text* rootText_ = nullptr;
    // rootText_'s enabled flag, which only Display() sets, read without reaching the text.
    bool textEnabled_ = false;
    bool tmpDisplay = false;
    static inline std::vector<CardUI*> textsOn_;
};
