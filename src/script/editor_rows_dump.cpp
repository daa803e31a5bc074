#include "script/editor_rows_dump.h"

#include "menu/deck_row.h"
#include "platform/ui.h"

#include <QJsonObject>

using platform::UiElement;

namespace script {

namespace {

QJsonObject Face(UiElement* slot) {
    if (!slot)
        return QJsonObject{{"name", QString()}, {"color", 0}};
    return QJsonObject{{"name", DeckRow::Name(*slot)}, {"color", DeckRow::ColorMask(*slot)}};
}

QJsonObject Row(UiElement& row, DeckRow::Kind kind) {
    if (kind == DeckRow::Kind::Card)
        return QJsonObject{{"kind", "card"},
                           {"name", DeckRow::Name(row)},
                           {"color", DeckRow::ColorMask(row)},
                           {"num", DeckRow::Count(row)}};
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
    for (int i = 0; i < content->childCount(); ++i) {
        UiElement& row = *content->child(i);
        const DeckRow::Kind kind = DeckRow::KindOf(row);
        if (DeckRow::IsLive(row) && kind != DeckRow::Kind::Other)
            rows.append(Row(row, kind));
    }
    return rows;
}

} // namespace script
