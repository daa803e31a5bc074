#include "shell/text_warm_up.h"

#include "platform/dropdown.h"
#include "platform/input_field.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QQuickItem>

namespace {

// Characters laid out at a time, so that a step keeps to its budget.
constexpr qsizetype kPiece = 48;

} // namespace

TextWarmUp::TextWarmUp(QQuickItem* label, platform::Resources& resources)
    : label_(label), resources_(resources) {
    // Wide enough that the pieces do not wrap.
    label_->setSize(QSizeF(100000, 100));
    // The defaults of a new item, and the counts the captions show.
    AddText(QStringLiteral("0123456789/"), 18, false);
}

// What is kept is in the fonts, not in the label.
TextWarmUp::~TextWarmUp() {
    delete label_;
}

void TextWarmUp::AddScreens() {
    platform::Ui ui;
    QString error;
    for (int index = 0;; ++index) {
        const QJsonObject screen = resources_.LoadScreen(index, error);
        if (screen.isEmpty())
            break;
        for (const QJsonValue element : screen[QStringLiteral("ui")].toArray())
            Add(ui.Instantiate(element.toObject(), ui.canvas()));
    }
    const QDir templates(resources_.assetsDir() + QStringLiteral("/templates"));
    for (const QString& name : templates.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QJsonObject element =
            resources_.LoadTemplate(QStringLiteral("Prefab/") + QFileInfo(name).completeBaseName());
        if (!element.isEmpty())
            Add(ui.Instantiate(element, ui.canvas()));
    }
}

void TextWarmUp::Add(const platform::UiElement* element) {
    if (!element)
        return;
    if (const platform::Text* text = element->text())
        AddText(text->text(), qMax(1.0f, text->size()), text->bold());
    if (const platform::InputField* input = element->inputField())
        AddText(input->text() + input->placeholder(), input->fontSize(), false);
    if (const platform::Dropdown* dropdown = element->dropdown())
        AddText(dropdown->options().join(QString()), 0, false);
    for (int i = 0; i < element->childCount(); ++i)
        Add(element->child(i));
}

// size 0: characters only, laid out in every font.
void TextWarmUp::AddText(const QString& text, float size, bool bold) {
    if (size > 0 && !fonts_.contains(Font(size, bold)))
        fonts_ << Font(size, bold);
    for (const QChar c : text)
        if (!c.isSpace() && !known_.contains(c)) {
            known_.insert(c);
            characters_ += c;
        }
}

bool TextWarmUp::Step(const QElapsedTimer& clock, int budgetMs) {
    if (!read_) {
        read_ = true;
        AddScreens();
    }
    // A piece at least, so that it ends whatever the budget.
    for (bool first = true; font_ < fonts_.size(); first = false) {
        if (!first && clock.elapsed() >= budgetMs)
            return true;
        const Font& font = fonts_.at(font_);
        label_->setProperty("fontSize", font.first);
        label_->setProperty("bold", font.second);
        label_->setProperty("text", characters_.mid(from_, kPiece));
        from_ += kPiece;
        if (from_ >= characters_.size()) {
            from_ = 0;
            ++font_;
        }
    }
    return false;
}
