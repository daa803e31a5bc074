/*
 * Gathers the engine's state into one JSON object. Build chooses the parts: the table, menu and
 * editor sections hold data only on their own screen and are null elsewhere, while settings,
 * window and deck files are reported on any. Menu and Editor look widgets up by path through small
 * helpers that turn a missing widget into null. Elements walks the whole canvas depth first,
 * asking one ScreenCover, built just before from the same tree, whether an element's centre lies
 * under something drawn later.
 */
#include "script/state_dump.h"

#include "deckfile/exec_parameters.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/input_field.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "script/editor_rows_dump.h"
#include "script/screen_cover.h"
#include "script/table_dump.h"

#include <QDir>
#include <cmath>

namespace script {

using platform::Ui;
using platform::UiElement;

namespace {

double Round4(double value) {
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0 ? 0.0 : rounded; // no "-0" in the dump
}

// Null means there is no such field; a field left blank gives an empty string, so a reader can
// tell the two apart.
QJsonValue InputText(const Ui& ui, const QString& path) {
    const UiElement* element = ui.Find(path);
    if (!element || !element->inputField())
        return QJsonValue::Null;
    return element->inputField()->text();
}

QJsonValue LabelText(const Ui& ui, const QString& path) {
    const UiElement* element = ui.Find(path);
    if (!element || !element->text())
        return QJsonValue::Null;
    return element->text()->text();
}

QJsonValue ToggleOn(const Ui& ui, const QString& path) {
    const UiElement* element = ui.Find(path);
    if (!element || !element->toggle())
        return QJsonValue::Null;
    return element->toggle()->isOn();
}

QJsonValue Shown(const Ui& ui, const QString& path) {
    const UiElement* element = ui.Find(path);
    if (!element)
        return QJsonValue::Null;
    return element->activeInHierarchy();
}

const platform::Dropdown* DeckDropdown(const Ui& ui) {
    const UiElement* element = ui.Find(QStringLiteral("deck"));
    return element ? element->dropdown() : nullptr;
}

QJsonValue DeckOptions(const Ui& ui) {
    const platform::Dropdown* dropdown = DeckDropdown(ui);
    return dropdown ? QJsonValue(QJsonArray::fromStringList(dropdown->options()))
                    : QJsonValue(QJsonValue::Null);
}

QJsonValue DeckValue(const Ui& ui) {
    const platform::Dropdown* dropdown = DeckDropdown(ui);
    return dropdown ? QJsonValue(dropdown->value()) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject StateDump::Build(const platform::Engine& engine) {
    const int screen = engine.screenIndex();
    const Ui* ui = engine.screen() ? &engine.ui() : nullptr;
    // part is a callable so that it runs only on its own screen: the menu and editor parts
    // dereference ui, which is null when there is no screen.
    const auto onScreen = [&](int index, auto part) {
        return ui && screen == index ? QJsonValue(part()) : QJsonValue(QJsonValue::Null);
    };
    // QJsonObject keeps its keys sorted, so the order written here does not reach the output.
    // Without a screen, elements is an empty array, not null.
    return QJsonObject{
        {"screen", screen},
        {"exec", Exec()},
        {"window",
         QJsonObject{{"size", QJsonArray{engine.viewport().width(), engine.viewport().height()}},
                     {"dpi", engine.dpi()}}},
        {"table", onScreen(2, [&] { return TableDump::Build(engine); })},
        {"menu", onScreen(0, [&] { return Menu(*ui); })},
        {"editor", onScreen(1, [&] { return Editor(*ui); })},
        {"files", Files(engine.services().DataFolder())},
        {"elements", ui ? Elements(*ui) : QJsonArray()},
    };
}

QJsonArray StateDump::Vector(const QVector3D& vector) {
    return QJsonArray{Round4(vector.x()), Round4(vector.y()), Round4(vector.z())};
}

QJsonArray StateDump::Rect(const QRectF& rect) {
    const auto round2 = [](double value) {
        const double rounded = std::round(value * 100.0) / 100.0;
        return rounded == 0 ? 0.0 : rounded;
    };
    return QJsonArray{round2(rect.x()), round2(rect.y()), round2(rect.width()),
                      round2(rect.height())};
}

// The order decides when an element has more than one of these: what was typed or chosen wins over
// its own text.
QJsonValue StateDump::ElementText(const UiElement& element) {
    if (element.inputField())
        return element.inputField()->text();
    if (element.dropdown())
        return element.dropdown()->shownText();
    if (element.text())
        return element.text()->text();
    return QJsonValue::Null;
}

// A seed that is not set is null, which keeps it apart from a seed of 0. The cast selects
// QJsonValue's 64-bit integer constructor.
QJsonObject StateDump::Exec() {
    return QJsonObject{
        {"shieldNum", ExecParameters::shieldNum},
        {"handNum", ExecParameters::handNum},
        {"deckFile", ExecParameters::deckFile},
        {"star", ExecParameters::star},
        {"pulse", ExecParameters::pulse},
        {"deckFolder", ExecParameters::deckFolder},
        {"manaLimit", ExecParameters::manaLimit},
        {"creautureLimit", ExecParameters::creautureLimit},
        {"seed", ExecParameters::seed ? QJsonValue(static_cast<qint64>(*ExecParameters::seed))
                                      : QJsonValue(QJsonValue::Null)},
    };
}

// A null from Shown turns into false under toBool, so a missing Resume reads as not shown; the
// editor's textWindow stays null in that case.
QJsonObject StateDump::Menu(const Ui& ui) {
    return QJsonObject{
        {"options", DeckOptions(ui)},
        {"value", DeckValue(ui)},
        {"hand", InputText(ui, QStringLiteral("hand"))},
        {"shield", InputText(ui, QStringLiteral("shield"))},
        {"seed", InputText(ui, QStringLiteral("seed"))},
        {"version", LabelText(ui, QStringLiteral("update"))},
        {"resume", Shown(ui, QStringLiteral("Resume")).toBool()},
    };
}

QJsonObject StateDump::Editor(const Ui& ui) {
    // Always five entries in the order W, U, B, R, G: a missing label leaves null in its place, so
    // positions hold.
    QJsonArray colors;
    for (const char* colour : {"W", "U", "B", "R", "G"})
        colors.append(LabelText(ui, QStringLiteral("DeckNum/%1/Count").arg(QLatin1String(colour))));
    return QJsonObject{
        {"deckName", InputText(ui, QStringLiteral("DeckName"))},
        {"star", ToggleOn(ui, QStringLiteral("Star"))},
        {"pulse", ToggleOn(ui, QStringLiteral("Pulse"))},
        {"options", DeckOptions(ui)},
        {"value", DeckValue(ui)},
        {"summary", LabelText(ui, QStringLiteral("DeckNum/Deck/Count"))},
        {"colors", colors},
        {"textWindow", Shown(ui, QStringLiteral("TextWindow"))},
        {"rows", EditorRowsDump::Build(ui)},
    };
}

// The filter is case-sensitive, so a.TXT is left out. A folder that does not exist gives an empty
// array.
QJsonArray StateDump::Files(const QString& dataFolder) {
    const QDir folder(dataFolder + QStringLiteral("/Deck"));
    // Unsorted, as the menu lists them, so indexes agree with its drop-down.
    const QStringList names =
        folder.entryList({QStringLiteral("*.txt")},
                         QDir::Files | QDir::Hidden | QDir::CaseSensitive, QDir::Unsorted);
    return QJsonArray::fromStringList(names);
}

QJsonArray StateDump::Elements(const Ui& ui) {
    QJsonArray out;
    // Built once for the whole walk, since building it visits every element.
    const ScreenCover cover(ui);
    const UiElement* canvas = ui.canvas();
    for (int i = 0; i < canvas->childCount(); ++i)
        AppendElements(*canvas->child(i), cover, out);
    return out;
}

// A parent is appended before its children, so entries come in drawing order. Hidden elements are
// listed too, with shown false.
void StateDump::AppendElements(const UiElement& element, const ScreenCover& cover,
                               QJsonArray& out) {
    QJsonObject entry{
        {"path", element.path()},
        {"type", QJsonArray::fromStringList(element.kinds())},
        {"shown", element.activeInHierarchy()},
        {"text", ElementText(element)},
        {"rect", Rect(element.ScreenRect())},
        {"covered", cover.Covered(element)},
    };
    // The keys added from here on are absent, not null, on elements of another kind. A size of 14
    // at scale 1.333 is 18.662 and is written as 18.66.
    if (const platform::Text* text = element.text())
        entry.insert("fontPx", std::round(text->size() * element.ui()->scale() * 100) / 100);
    if (const platform::InputField* input = element.inputField())
        entry.insert("invalid", input->invalid());
    out.append(entry);
    for (int i = 0; i < element.childCount(); ++i)
        AppendElements(*element.child(i), cover, out);
}

} // namespace script
