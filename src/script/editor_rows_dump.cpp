/*
 * Turns the live rows of the editor's deck list into JSON in child order. Build collects the rows,
 * has the odds worked out for all of them together, then writes one object per card or multi-face
 * row. DeckRow does the reading of the row elements, so this code holds no layout knowledge beyond
 * the paths it looks up.
 */
#include "script/editor_rows_dump.h"

#include "menu/deck_row.h"
#include "menu/deck_row_odds.h"
#include "platform/toggle.h"
#include "platform/ui.h"

#include <QJsonObject>
#include <cmath>

using platform::UiElement;

namespace script {

namespace {

// A missing slot still gives an object, with an empty name and color 0, so the faces array keeps
// its fixed length.
QJsonObject Face(UiElement* slot) {
    if (!slot)
        return QJsonObject{{"name", QString()}, {"color", 0}};
    return QJsonObject{{"name", DeckRow::Name(*slot)}, {"color", DeckRow::ColorMask(*slot)}};
}

// Seven decimals: enough to tell any two chances of a real deck apart, and stable to compare.
double Round7(double chance) {
    // For example 0.123456789 becomes 0.1234568.
    return std::round(chance * 1e7) / 1e7;
}

// A row without odds gets an explicit null, so the "odds" key is there on every card row.
QJsonValue Odds(const std::optional<DeckOdds::Odds>& odds) {
    if (!odds)
        return QJsonValue::Null;
    QJsonArray byTurn;
    for (const double chance : odds->byTurn)
        byTurn.append(Round7(chance));
    return QJsonObject{
        {"hand", Round7(odds->hand)}, {"shields", Round7(odds->shields)}, {"byTurn", byTurn}};
}

// A missing element, or one without a toggle, counts as off.
bool IsOn(const platform::Ui& ui, const QString& path) {
    const UiElement* element = ui.Find(path);
    return element && element->toggle() && element->toggle()->isOn();
}

// Expects kind to be Card or the multi-face kind: whatever is not Card is written as "hd", and its
// odds are not written.
QJsonObject Row(UiElement& row, DeckRow::Kind kind, const std::optional<DeckOdds::Odds>& odds) {
    if (kind == DeckRow::Kind::Card)
        return QJsonObject{{"kind", "card"},
                           {"name", DeckRow::Name(row)},
                           {"color", DeckRow::ColorMask(row)},
                           {"num", DeckRow::Count(row)},
                           {"odds", Odds(odds)}};
    QJsonArray faces;
    for (int number = 1; number <= DeckRow::FaceSlots; ++number)
        faces.append(Face(DeckRow::Face(row, number)));
    return QJsonObject{{"kind", "hd"}, {"faces", faces}, {"num", DeckRow::Count(row)}};
}

} // namespace

QJsonArray EditorRowsDump::Build(const platform::Ui& ui) {
    QJsonArray rows;
    UiElement* content = ui.Find(QStringLiteral("DeckList/Viewport/Content"));
    if (!content)
        return rows;
    std::vector<UiElement*> live;
    for (int i = 0; i < content->childCount(); ++i)
        if (DeckRow::IsLive(*content->child(i)))
            live.push_back(content->child(i));
    const DeckRowOdds::RowOdds odds =
        DeckRowOdds::Of(live, IsOn(ui, QStringLiteral("Star")), IsOn(ui, QStringLiteral("Pulse")));
    // The odds are read by position in live, so rows of kind Other are skipped only here; dropping
    // them from live earlier would also change what the odds are computed from.
    for (std::size_t i = 0; i < live.size(); ++i) {
        const DeckRow::Kind kind = DeckRow::KindOf(*live[i]);
        if (kind != DeckRow::Kind::Other)
            rows.append(Row(*live[i], kind, odds[i]));
    }
    return rows;
}

} // namespace script
