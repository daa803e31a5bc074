#include "cards/card_ui.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"

namespace {

// The label's text: on the template's root element, or the first one below it.
platform::Text* FirstText(platform::UiElement* element) {
    if (!element)
        return nullptr;
    if (element->text())
        return element->text();
    for (int i = 0; i < element->childCount(); ++i)
        if (platform::Text* text = FirstText(element->child(i)))
            return text;
    return nullptr;
}

} // namespace

CardUI::~CardUI() {
    if (textEnabled_)
        std::erase(textsOn_, this);
    uiObject.Destroy();
}

void CardUI::Start() {
    const bool before = displayed();
    platform::Engine& engine = platform::Engine::Get();
    const platform::UiTemplate* prefab =
        engine.resources().LoadUiTemplate(QStringLiteral("Prefab/CardName"));
    platform::UiElement* container = engine.ui().Find(QStringLiteral("CardName"));
    if (!prefab || !container)
        return;
    element_ = prefab->Instantiate(engine.ui(), container);
    uiObject = element_->ref();
    rootText_ = element_->text();
    textEnabled_ = rootText_ && rootText_->enabled();
    if (textEnabled_)
        textsOn_.push_back(this);
    if (platform::Text* text = Label())
        text->SetText(cardName);
    SetShown(tmpDisplay);
    TellIfChanged(before);
}

// A hidden label is not drawn and nothing reads its place, so only a shown one follows its
// card; it is put where its card is the moment it is shown.
void CardUI::Update(float dt) {
    (void)dt;
    // Told without the label's handle: a hidden one, there or gone, has nothing to follow.
    if (rootText_ && !textEnabled_)
        return;
    if (displayed())
        Follow();
}

void CardUI::Follow() {
    platform::UiElement* label = this->label();
    const platform::Camera* camera = platform::Engine::Get().scene().mainCamera();
    if (!label || !camera)
        return;
    const QVector3D point = camera->WorldToScreenPoint(node()->worldPosition());
    label->SetScreenPosition(QPointF(point.x(), point.y()));
}

platform::Text* CardUI::Label() const {
    if (rootText_)
        return uiObject ? rootText_ : nullptr;
    return FirstText(label());
}

void CardUI::Display(bool display) {
    const bool before = displayed();
    SetShown(display);
    TellIfChanged(before);
}

// The card reads whether its label is shown: told of a change only, so that a label made or
// shown again as it was leaves the card's record as it stands.
void CardUI::TellIfChanged(bool before) {
    if (platform::Node* cardNode = node(); cardNode && displayed() != before)
        cardNode->ComponentChanged();
}

void CardUI::SetShown(bool display) {
    platform::Text* text = Label();
    if (!text) {
        tmpDisplay = display;
        return;
    }
    const bool shows = display && !text->enabled();
    text->SetEnabled(display);
    if (rootText_ && display != textEnabled_) {
        if (display)
            textsOn_.push_back(this);
        else
            std::erase(textsOn_, this);
    }
    textEnabled_ = display;
    if (shows)
        Follow();
}

void CardUI::Rename(const QString& newName) {
    cardName = newName;
    if (platform::Text* text = Label())
        text->SetText(newName);
}

bool CardUI::displayed() const {
    if (rootText_ && uiObject) {
        Q_ASSERT(textEnabled_ == rootText_->enabled());
        return textEnabled_;
    }
    const platform::Text* text = Label();
    return text ? text->enabled() : tmpDisplay;
}

bool CardUI::shown() const {
    const platform::UiElement* element = label();
    const platform::Text* text = Label();
    return element && text && text->enabled() && element->activeInHierarchy();
}
