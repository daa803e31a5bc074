#pragma once

#include "menu/deck_row.h"
#include "menu/deck_store.h"
#include "menu/notice.h"
#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace platform {
class UiElement;
}

// Screen 1: one deck list as rows (card rows above hyperdimension rows), saved to and
// loaded from the deck folder, filled from a pasted list, with running totals.
class DeckEditor : public platform::Behaviour {
public:
    // Rows a pasted list may make; far more than any deck has.
    static constexpr int MaxImportRows = 1000;
    // Characters the text window takes; a list of MaxImportRows rows fits many times over,
    // and the window lays a text this long out in well under a second.
    static constexpr int MaxPasteChars = 100000;

    void Start() override;
    // The totals, recomputed after a change while every count reads as a whole number.
    void Update(float dt) override;

    void UpdateDeckList();
    void AddCard();
    void AddCard(const QString& name, int color, const QString& num);
    void AddCardHD();
    // data: name, colour, name, colour, ..., count. The row is made with its count before
    // the faces are read; false when a face colour is not a whole number, with the faces
    // before it filled.
    bool AddCardHD(const QStringList& data);
    void AddFace(const QString& name, int color, platform::UiElement* face);
    void Clear();
    void LoadDeck(const QString& fileName);
    void SaveDeck();
    QString ReadHD(platform::UiElement* item, bool must);
    void DeleteDeck();
    void ReadDeckText();

private:
    void FindElements();
    void AttachButtons();
    void OnClick(const QString& path, std::function<void()> action);
    std::vector<platform::UiElement*> Rows() const;
    void RemoveRows();
    platform::UiElement* NewRow(const QString& templatePath, const QString& deletePath);
    platform::UiElement* NewCardRow();
    // The line number where the read stopped (0: the file did not open), or nullopt.
    std::optional<int> ReadDeckFile(const QString& fileName);
    // nullopt when a name or count would change the file's fields.
    std::optional<QStringList> DeckLines();
    std::optional<QString> RowLine(platform::UiElement& row);
    void ShowSaved(const QString& name, const QStringList& lines);
    void ShowTotals();
    // Any edit of the element or below it asks for the totals to be counted again.
    void WatchEdits(platform::UiElement& element);
    void ShowUncountable();
    // The parts of a row the totals read, found once when the row is made, so that counting
    // ten thousand rows looks nothing up by name.
    struct RowParts {
        DeckRow::Kind kind = DeckRow::Kind::Other;
        platform::UiRef count;
        std::array<platform::UiRef, 5> colours;
    };
    static RowParts PartsOf(platform::UiElement& row);
    const RowParts& Parts(platform::UiElement& row);
    static DeckStore Store();

    platform::UiRef textWindow_;
    platform::UiRef deckText_;
    platform::UiRef content_;
    platform::UiRef deckName_;
    std::array<platform::UiRef, 6> deckNum_;
    platform::UiRef star_;
    platform::UiRef pulse_;
    Notice notice_;
    // The files whose read stopped early, with the line: such a file holds more than the
    // rows showed, so 保存 never writes over it, even after the rows went elsewhere.
    QHash<QString, int> partlyRead_;
    QHash<const platform::UiElement*, RowParts> parts_;
    // Set when the rows were replaced: the totals shown belong to other rows until they
    // are counted again.
    bool totalsStale_ = false;
    bool totalsDirty_ = true;
};
