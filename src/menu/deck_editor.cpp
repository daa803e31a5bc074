/*
 * Runs the deck editing screen: rows under one content element are the deck being edited, and text
 * lines are built from them on saving. Start finds the elements, fills the deck dropdown, which
 * loads the preselected deck, and then attaches the buttons. Edits to rows just set totalsDirty_,
 * and Update recounts on its next call. Saving and deleting go through DeckStore and then refill
 * the dropdown, which loads a deck again from its file. partlyRead_ remembers by path which files
 * did not read whole, so that SaveDeck can refuse to write over them.
 */
#include "menu/deck_editor.h"

#include "deckfile/deck_file_reader.h"
#include "deckfile/exec_parameters.h"
#include "deckfile/text_number.h"
#include "menu/deck_row.h"
#include "menu/deck_text_import.h"
#include "menu/editor_load_plan.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/input_field.h"
#include "platform/text.h"
#include "platform/toggle.h"

#include <QFileInfo>
#include <QJsonObject>
#include <algorithm>

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {

// A missing element, or one without an input field, reads as empty text, so callers cannot tell it
// from a field left blank.
QString InputText(const UiRef& ref) {
    const UiElement* element = ref.get();
    return element && element->inputField() ? element->inputField()->text() : QString();
}

void SetInputText(const UiRef& ref, const QString& text) {
    if (UiElement* element = ref.get(); element && element->inputField())
        element->inputField()->SetText(text);
}

bool IsOn(const UiRef& ref) {
    const UiElement* element = ref.get();
    return element && element->toggle() && element->toggle()->isOn();
}

void SetOn(const UiRef& ref, bool on) {
    if (UiElement* element = ref.get(); element && element->toggle())
        element->toggle()->SetIsOn(on);
}

void SetLabel(const UiRef& ref, const QString& text) {
    if (UiElement* element = ref.get())
        element->AddText().SetText(text);
}

// Looked up by path at each call; null when the element is missing or carries no dropdown.
platform::Dropdown* DeckDropdown() {
    UiElement* element = Engine::Get().ui().Find(QStringLiteral("deck"));
    return element ? element->dropdown() : nullptr;
}

// The spelling of the deck file's first two lines, the star and pulse switches written by
// DeckLines.
QString Truth(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A comma or a line break would change the line's fields when the file is read back.
bool Writable(const QString& text) {
    return !text.contains(u',') && !text.contains(u'\n') && !text.contains(u'\r');
}

// Drops the folder and a ".txt" ending: "decks/Fire.v2.txt" becomes "Fire.v2". The ending is
// matched by case, so "Fire.TXT" keeps it.
QString DeckNameOf(const QString& fileName) {
    QString name = QFileInfo(fileName).fileName();
    if (name.endsWith(QStringLiteral(".txt")))
        name.chop(4);
    return name;
}

} // namespace

// FindElements has to come first: UpdateDeckList loads a deck at once, and that writes to the name
// field, the two toggles and the content element.
void DeckEditor::Start() {
    FindElements();
    UpdateDeckList();
    AttachButtons();
    textWindow_.SetActive(false);
}

void DeckEditor::FindElements() {
    textWindow_ = Engine::Get().ui().FindRef(QStringLiteral("TextWindow"));
    deckText_ = Engine::Get().ui().FindRef(QStringLiteral("TextWindow/InputField"));
    if (UiElement* text = deckText_.get(); text && text->inputField()) {
        text->inputField()->SetMaxLength(MaxPasteChars);
        text->inputField()->onRefused.AddListener([this] {
            notice_.Show(
                QStringLiteral("貼り付けた文が長すぎます（%1文字まで）").arg(MaxPasteChars));
        });
    }
    content_ = Engine::Get().ui().FindRef(QStringLiteral("DeckList/Viewport/Content"));
    deckName_ = Engine::Get().ui().FindRef(QStringLiteral("DeckName"));
    deckNum_[0] = Engine::Get().ui().FindRef(QStringLiteral("DeckNum/Deck/Count"));
    const QStringList colours{"W", "U", "B", "R", "G"};
    // Slot 0 holds the overall totals, so colour bit n is shown in slot n + 1: bit 0 under "W",
    // bit 4 under "G". ShowTotals and ShowUncountable rely on this shift.
    for (int i = 0; i < colours.size(); ++i)
        deckNum_[i + 1] =
            Engine::Get().ui().FindRef(QStringLiteral("DeckNum/%1/Count").arg(colours[i]));
    star_ = Engine::Get().ui().FindRef(QStringLiteral("Star"));
    pulse_ = Engine::Get().ui().FindRef(QStringLiteral("Pulse"));
    // The pulse toggle counts as a main deck card in ShowTotals, so switching it asks for a
    // recount. The star toggle has no part in the totals and needs no listener.
    if (UiElement* pulse = pulse_.get(); pulse && pulse->toggle())
        pulse->toggle()->onValueChanged.AddListener([this](bool) { totalsDirty_ = true; });
    notice_.Find(Engine::Get().ui());
}

void DeckEditor::AttachButtons() {
    OnClick(QStringLiteral("Return"), [] { Engine::Get().RequestScreen(0); });
    OnClick(QStringLiteral("Play"), [] { Engine::Get().RequestScreen(2); });
    OnClick(QStringLiteral("Clear"), [this] { Clear(); });
    OnClick(QStringLiteral("AddCard"), [this] { AddCard(); });
    OnClick(QStringLiteral("AddCardHD"), [this] { AddCardHD(); });
    OnClick(QStringLiteral("Save"), [this] { SaveDeck(); });
    OnClick(QStringLiteral("Delete"), [this] { DeleteDeck(); });
    OnClick(QStringLiteral("OpenTextWindow"), [this] { textWindow_.SetActive(true); });
    // The window closes also when ReadDeckText refuses the list; the rows are then unchanged and a
    // notice gives the reason.
    OnClick(QStringLiteral("TextWindow/Load"), [this] {
        ReadDeckText();
        textWindow_.SetActive(false);
    });
    OnClick(QStringLiteral("TextWindow/Close"), [this] { textWindow_.SetActive(false); });
}

// A path that finds no element, or one without a button, is passed over silently, so a misspelt
// path shows up as a button that does nothing.
void DeckEditor::OnClick(const QString& path, std::function<void()> action) {
    if (UiElement* element = Engine::Get().ui().Find(path); element && element->button())
        element->button()->onClick.AddListener(std::move(action));
}

// Counted again only after a row or the "Pulse" toggle changed: a long list costs nothing
// on the frames in between.
void DeckEditor::Update(float dt) {
    notice_.Update(dt);
    if (!totalsDirty_)
        return;
    // Cleared before the count, so a change reported while ShowTotals runs is still picked up by
    // the next Update.
    totalsDirty_ = false;
    ShowTotals();
}

// Walks the whole subtree, since the fields and toggles sit at different depths in the two row
// templates. Each call adds listeners, so it is meant to run once per row, as NewRow does.
void DeckEditor::WatchEdits(UiElement& element) {
    if (platform::InputField* field = element.inputField())
        field->onValueChanged.AddListener([this](const QString&) { totalsDirty_ = true; });
    if (platform::Toggle* toggle = element.toggle())
        toggle->onValueChanged.AddListener([this](bool) { totalsDirty_ = true; });
    for (int i = 0; i < element.childCount(); ++i)
        WatchEdits(*element.child(i));
}

// An unreadable count anywhere leaves the labels as they were, unless they belong to rows
// that are gone; each such count is marked in its field.
void DeckEditor::ShowTotals() {
    // The pulse toggle adds one card to the main deck. The sums are 64-bit because each row may
    // hold any count that fits 32 bits.
    qint64 mainDeck = IsOn(pulse_) ? 1 : 0;
    qint64 hyperdimension = 0;
    std::array<qint64, 5> colours{};
    bool countable = true;
    for (UiElement* row : Rows()) {
        const RowParts& parts = Parts(*row);
        platform::InputField* field = parts.count.get() ? parts.count.get()->inputField() : nullptr;
        if (parts.kind == DeckRow::Kind::Other || !field)
            continue;
        const QString& text = field->text();
        // The mark and the total use different readings: Copies decides the mark, ParseWhole the
        // sum. A number that Copies refuses but ParseWhole accepts is therefore marked and still
        // counted.
        field->SetInvalid(!DeckFileReader::Copies(text, 0));
        const std::optional<qint32> count = TextNumber::ParseWhole(text);
        if (!count) {
            // The loop goes on after an unreadable count, so that the fields of later rows are
            // marked or unmarked too.
            countable = false;
            continue;
        }
        if (parts.kind == DeckRow::Kind::Hyperdimension) {
            hyperdimension += *count;
            continue;
        }
        mainDeck += *count;
        // A card of several colours counts in full for each: 4 copies with bits 0 and 1 on add 4
        // to both colours but 4 to the main deck, so the colour sums may exceed the main total.
        for (int bit = 0; bit < 5; ++bit)
            if (IsOn(parts.colours[bit]))
                colours[bit] += *count;
    }
    if (!countable) {
        // totalsStale_ is set when LoadDeck or ReadDeckText replaces the rows and stays set until
        // a count succeeds. Without it the former deck's numbers would stand beside the new rows.
        if (totalsStale_)
            ShowUncountable();
        return;
    }
    totalsStale_ = false;
    SetLabel(deckNum_[0],
             QStringLiteral("メイン : %1枚　超次元 : %2枚").arg(mainDeck).arg(hyperdimension));
    for (int bit = 0; bit < 5; ++bit)
        SetLabel(deckNum_[bit + 1], QString::number(colours[bit]));
}

// The count field lies directly in a card row but under Face1 in a hyperdimension row. Colour
// toggles are looked up for card rows alone, because the colour totals leave hyperdimension rows
// out.
DeckEditor::RowParts DeckEditor::PartsOf(UiElement& row) {
    RowParts parts;
    parts.kind = DeckRow::KindOf(row);
    if (parts.kind == DeckRow::Kind::Other)
        return parts;
    const bool card = parts.kind == DeckRow::Kind::Card;
    if (UiElement* count = row.Find(card ? QStringLiteral("Num") : QStringLiteral("Face1/Num")))
        parts.count = count->ref();
    for (int bit = 0; card && bit < 5; ++bit)
        if (UiElement* toggle = row.Find(DeckRow::ToggleNames()[bit]))
            parts.colours[bit] = toggle->ref();
    return parts;
}

// A row made elsewhere than NewRow, or one whose parts are gone, is looked at afresh.
const DeckEditor::RowParts& DeckEditor::Parts(UiElement& row) {
    // The entries are keyed by the row's address. The returned reference points into parts_, so
    // use it before the next call, which may insert.
    auto found = parts_.find(&row);
    // A row of kind Other has no count field by nature; without the kind test it would be looked
    // up again at every recount.
    if (found == parts_.end() || (found->kind != DeckRow::Kind::Other && !found->count.get()))
        found = parts_.insert(&row, PartsOf(row));
    return *found;
}

void DeckEditor::ShowUncountable() {
    SetLabel(deckNum_[0], QStringLiteral("枚数を数えられません"));
    for (int bit = 0; bit < 5; ++bit)
        SetLabel(deckNum_[bit + 1], QStringLiteral("-"));
}

void DeckEditor::UpdateDeckList() {
    platform::Dropdown* deck = DeckDropdown();
    if (!deck)
        return;
    // The old listener goes before the options change, so that neither ClearOptions nor SetValue
    // below can start a load through it. The chosen deck is loaded once, by the direct call, and
    // the new listener is attached after that.
    deck->onValueChanged.RemoveAllListeners();
    const std::vector<DeckStore::Entry> entries = Store().List();
    deck->ClearOptions();
    // With no decks stored, the dropdown stays empty and without a listener, and the rows on the
    // screen are left as they are.
    if (entries.empty())
        return;
    QStringList names;
    QStringList paths;
    for (const DeckStore::Entry& entry : entries) {
        names << entry.name;
        paths << entry.path;
    }
    deck->AddOptions(names);
    const int selected = DeckStore::Preselected(entries, ExecParameters::deckFile);
    deck->SetValue(selected);
    LoadDeck(paths[selected]);
    // The listener keeps its own copy of the paths, in the order of the options, so a dropdown
    // index leads straight to its file.
    deck->onValueChanged.AddListener([this, paths](int index) {
        if (index >= 0 && index < paths.size())
            LoadDeck(paths[index]);
    });
}

// Gives the rows in their order on the screen, which is also the order they are saved in. The
// result is a separate list, so RemoveRows can destroy rows without walking the child list it is
// changing.
std::vector<UiElement*> DeckEditor::Rows() const {
    std::vector<UiElement*> rows;
    if (UiElement* content = content_.get())
        for (int i = 0; i < content->childCount(); ++i)
            if (DeckRow::IsLive(*content->child(i)))
                rows.push_back(content->child(i));
    return rows;
}

void DeckEditor::RemoveRows() {
    for (UiElement* row : Rows())
        row->Destroy();
    // The keys are addresses of rows that are now gone; a later row could be given the same
    // address and find the wrong parts.
    parts_.clear();
    totalsDirty_ = true;
}

// Builds a row from a template and gives it its delete button, edit listeners and cached parts.
// Null when the content element or the template is missing, so callers check before filling the
// row. The path of the delete button differs because hyperdimension rows keep it under Face1.
UiElement* DeckEditor::NewRow(const QString& templatePath, const QString& deletePath) {
    UiElement* content = content_.get();
    const QJsonObject made = Engine::Get().resources().LoadTemplate(templatePath);
    if (!content || made.isEmpty())
        return nullptr;
    UiElement* row = Engine::Get().ui().Instantiate(made, content);
    // The listener holds a ref instead of the bare pointer, as it may outlive this call by the
    // row's whole life. The recount it asks for takes the removed cards out of the totals.
    if (UiElement* del = row->Find(deletePath); del && del->button())
        del->button()->onClick.AddListener([this, row = row->ref()] {
            row.Destroy();
            totalsDirty_ = true;
        });
    WatchEdits(*row);
    parts_.insert(row, PartsOf(*row));
    totalsDirty_ = true;
    return row;
}

// Directly below the last card row, so above every hyperdimension row. The search runs
// from the bottom, where a list built in file order has its last card row close by.
UiElement* DeckEditor::NewCardRow() {
    UiElement* row = NewRow(QStringLiteral("Prefab/ListItem"), QStringLiteral("Del"));
    if (!row)
        return nullptr;
    UiElement* content = row->parent();
    int below = 0;
    // The new row is itself the last child, so the search starts one above it. With cards at 0 and
    // 1, a hyperdimension row at 2 and the new row at 3, it stops at 1 and the new row moves to 2.
    // With no card row, below stays 0 and the row goes to the top.
    for (int i = content->childCount() - 2; i >= 0; --i) {
        UiElement* other = content->child(i);
        if (DeckRow::IsLive(*other) && DeckRow::KindOf(*other) == DeckRow::Kind::Card) {
            below = i + 1;
            break;
        }
    }
    row->SetSiblingIndex(below);
    return row;
}

void DeckEditor::AddCard() {
    NewCardRow();
}

// The count is passed on as text, so one that is not a number still appears in its field, where
// ShowTotals can mark it.
void DeckEditor::AddCard(const QString& name, int color, const QString& num) {
    UiElement* row = NewCardRow();
    if (!row)
        return;
    DeckRow::SetName(*row, name);
    DeckRow::SetColorMask(*row, color);
    DeckRow::SetCount(*row, num);
}

void DeckEditor::AddCardHD() {
    NewRow(QStringLiteral("Prefab/ListItemHD"), QStringLiteral("Face1/Del"));
}

// The data is name and colour pairs with the count last: "A", "1", "B", "2", "3" makes face 1 A,
// face 2 B and 3 copies. An unreadable colour returns false, but the row stays with the count and
// the faces set before it. Empty data leaves a blank row.
bool DeckEditor::AddCardHD(const QStringList& data) {
    UiElement* row = NewRow(QStringLiteral("Prefab/ListItemHD"), QStringLiteral("Face1/Del"));
    if (!row || data.isEmpty())
        return row != nullptr;
    DeckRow::SetCount(*row, data.last());
    for (int i = 0, face = 1; i < data.size() - 1; i += 2, ++face) {
        const std::optional<qint32> color = TextNumber::ParseWhole(data[i + 1]);
        if (!color)
            return false;
        AddFace(data[i], *color, DeckRow::Face(*row, face));
    }
    return true;
}

void DeckEditor::AddFace(const QString& name, int color, UiElement* face) {
    if (!face)
        return;
    DeckRow::SetName(*face, name);
    DeckRow::SetColorMask(*face, color);
}

// The deck name and ExecParameters::deckFile stay, so saving afterwards still goes to the name in
// the field.
void DeckEditor::Clear() {
    RemoveRows();
    SetOn(star_, false);
    SetOn(pulse_, false);
}

void DeckEditor::LoadDeck(const QString& fileName) {
    RemoveRows();
    totalsStale_ = true;
    SetInputText(deckName_, DeckNameOf(fileName));
    ExecParameters::deckFile = fileName;
    const std::optional<int> failedLine = ReadDeckFile(fileName);
    // The mark lasts until the same path is read whole or the deck is deleted; loading another
    // deck does not lift it.
    if (failedLine)
        partlyRead_.insert(fileName, *failedLine);
    else
        partlyRead_.remove(fileName);
    if (failedLine == 0)
        notice_.Show(QStringLiteral("デッキを開けません"));
    else if (failedLine)
        notice_.Show(QStringLiteral("デッキの%1行目が読めません").arg(*failedLine));
}

// Returns nothing when the file was read whole, 0 when it could not be opened, and otherwise the
// number of the line that failed. Whatever the plan holds is put on the screen even after a failed
// line.
std::optional<int> DeckEditor::ReadDeckFile(const QString& fileName) {
    DeckFileReader reader;
    if (!reader.Open(fileName))
        return 0;
    EditorLoadPlan plan;
    const int failedLine = plan.Read(reader);
    if (plan.star)
        SetOn(star_, *plan.star);
    if (plan.pulse)
        SetOn(pulse_, *plan.pulse);
    for (const EditorLoadPlan::Row& row : plan.rows) {
        if (row.multiFace)
            AddCardHD(row.fields);
        else
            AddCard(row.fields[0], row.color, row.fields[2]);
    }
    // The zeros differ: from plan.Read, 0 means no line failed, while a 0 returned from here would
    // mean the file did not open. Hence the change to nullopt.
    return failedLine == 0 ? std::nullopt : std::optional<int>(failedLine);
}

void DeckEditor::SaveDeck() {
    const QString name = InputText(deckName_);
    if (!DeckStore::IsValidName(name)) {
        notice_.Show(QStringLiteral("このデッキ名では保存できません"));
        return;
    }
    const std::optional<QStringList> lines = DeckLines();
    if (!lines) {
        notice_.Show(QStringLiteral("名前と枚数に「,」は使えません"));
        return;
    }
    const DeckStore store = Store();
    // The rows on the screen may hold just a part of such a file, and writing them back would lose
    // the rest. The test is by the target path, so it also applies when another deck is being
    // edited and given that name.
    if (const auto partly = partlyRead_.constFind(store.PathOf(name));
        partly != partlyRead_.constEnd()) {
        // Short enough for the message line of a phone.
        const QString why =
            *partly > 0 ? QStringLiteral("%1行目が読めず").arg(*partly) : QStringLiteral("開けず");
        notice_.Show(QStringLiteral("%1保存できません。別の名前で保存してください").arg(why));
        return;
    }
    if (!store.Write(name, *lines)) {
        notice_.Show(QStringLiteral("「%1」を保存できませんでした").arg(name));
        return;
    }
    // Set before the list is refreshed, because Preselected picks the deck to load from it. The
    // refresh rebuilds the rows from the file, so ShowSaved works from the lines kept here, and
    // its notice follows any from the reload.
    ExecParameters::deckFile = store.PathOf(name);
    UpdateDeckList();
    ShowSaved(name, *lines);
}

// Saved as typed; a count the play table cannot read stops its read at that line, so the
// player learns which one.
void DeckEditor::ShowSaved(const QString& name, const QStringList& lines) {
    int cards = 0;
    // The first two lines are the star and pulse switches. In a row's line the count follows the
    // last comma: "Bolt,4,3" gives "3". The cards so far are passed to Copies, so its verdict may
    // depend on the rows before.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const std::optional<int> copies = DeckFileReader::Copies(
            QStringView(lines[i]).mid(lines[i].lastIndexOf(u',') + 1), cards);
        if (!copies) {
            notice_.Show(QStringLiteral("保存しました: %1。%2行目の枚数は対戦で読めません")
                             .arg(name)
                             .arg(i + 1));
            return;
        }
        cards += *copies;
    }
    notice_.Show(QStringLiteral("保存しました: %1").arg(name));
}

// Star, pulse, then the rows from top to bottom. One row that cannot be written voids the whole
// result, so SaveDeck does not write a deck with a row missing.
std::optional<QStringList> DeckEditor::DeckLines() {
    QStringList lines{Truth(IsOn(star_)), Truth(IsOn(pulse_))};
    for (UiElement* row : Rows()) {
        if (DeckRow::KindOf(*row) == DeckRow::Kind::Other)
            continue;
        const std::optional<QString> line = RowLine(*row);
        if (!line)
            return std::nullopt;
        lines << *line;
    }
    return lines;
}

// A card row becomes name, colour mask, count; a hyperdimension row has a name and mask for each
// face and one count at the end. The raw texts are gathered apart from the line, because the
// line's own commas would fail the Writable check.
std::optional<QString> DeckEditor::RowLine(UiElement& row) {
    QStringList texts{DeckRow::Count(row)};
    QString line;
    if (DeckRow::KindOf(row) == DeckRow::Kind::Card) {
        texts << DeckRow::Name(row);
        line = texts.last() + u',' + QString::number(DeckRow::ColorMask(row)) + u',';
    } else {
        for (int face = 1; face <= DeckRow::FaceSlots; ++face) {
            UiElement* slot = DeckRow::Face(row, face);
            texts << (slot ? DeckRow::Name(*slot) : QString());
            line += ReadHD(slot, face < DeckRow::FaceSlots);
        }
    }
    if (!std::all_of(texts.begin(), texts.end(), Writable))
        return std::nullopt;
    return line + DeckRow::Count(row);
}

// An empty name in a slot that must be written becomes "-", so a slot with no colours gives "-,0,"
// and later faces keep their place. The last slot is optional and adds nothing when empty.
QString DeckEditor::ReadHD(UiElement* item, bool must) {
    QString name = item ? DeckRow::Name(*item) : QString();
    if (name.isEmpty() && !must)
        return QString();
    if (name.isEmpty())
        name = QStringLiteral("-");
    const int color = item ? DeckRow::ColorMask(*item) : 0;
    return name + u',' + QString::number(color) + u',';
}

void DeckEditor::DeleteDeck() {
    // The name comes from the dropdown's label, so a different name typed into the name field does
    // not change which deck is deleted.
    const UiElement* label = Engine::Get().ui().Find(QStringLiteral("deck/Label"));
    const QString name = label && label->text() ? label->text()->text() : QString();
    ExecParameters::deckFile.clear();
    if (!DeckStore::IsValidName(name)) {
        if (!name.isEmpty())
            notice_.Show(QStringLiteral("このデッキ名は削除できません"));
        return;
    }
    const DeckStore store = Store();
    if (!store.Exists(name))
        return;
    if (!store.Remove(name)) {
        notice_.Show(QStringLiteral("削除できませんでした"));
        return;
    }
    // The unread content is gone with the file, so a new deck may be saved under this name again.
    partlyRead_.remove(store.PathOf(name));
    UpdateDeckList();
    notice_.Show(QStringLiteral("削除しました: %1").arg(name));
}

void DeckEditor::ReadDeckText() {
    std::vector<DeckTextImport::Line> lines;
    qsizetype rows = 0;
    for (const QString& text : DeckTextImport::Lines(InputText(deckText_))) {
        std::optional<DeckTextImport::Line> line = DeckTextImport::Read(text);
        if (!line)
            continue;
        // A line without faces can still carry the star or pulse switch; it is kept but does not
        // count towards the limit. Exactly MaxImportRows rows are accepted.
        rows += line->faces.isEmpty() ? 0 : 1;
        // A list no deck needs: refused whole, so the rows being edited are kept.
        if (rows > MaxImportRows) {
            notice_.Show(
                QStringLiteral("貼り付けたリストが長すぎます（%1行まで）").arg(MaxImportRows));
            return;
        }
        lines.push_back(std::move(*line));
    }
    // Nothing on the screen changes before this point. Clear also switches star and pulse off, so
    // afterwards they are on just when a line of the list says so.
    Clear();
    totalsStale_ = true;
    for (const DeckTextImport::Line& line : lines) {
        if (line.star)
            SetOn(star_, true);
        if (line.pulse)
            SetOn(pulse_, true);
    }
    // Card rows first, so each new one lands at the bottom; the order is the list's anyway.
    for (const DeckTextImport::Line& line : lines)
        if (line.faces.size() == 1)
            AddCard(line.faces[0], 0, line.count);
    // Lines with several faces become hyperdimension rows at the bottom. Lines without faces match
    // neither loop, as their switches were set above.
    for (const DeckTextImport::Line& line : lines)
        if (line.faces.size() > 1)
            AddCardHD(DeckTextImport::RowData(line));
}

// Built anew for each use, so a change of ExecParameters::deckFolder takes effect at the next
// call.
DeckStore DeckEditor::Store() {
    return DeckStore(ExecParameters::deckFolder);
}
