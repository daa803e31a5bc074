#pragma once

#include "platform/ui.h"
#include "shell/element_link.h"
#include "shell/text_warm_up.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QElapsedTimer;

// Shows the UI model with Qt Quick Controls: one item per element, nested as the elements
// are, at the rectangle the model computed; user actions go back to the model.
class UiMirror {
public:
    UiMirror(QQmlEngine& engine, QQuickItem* root);
    ~UiMirror();

    // The QML files that show the elements of ui, each once, for compiling ahead.
    static QList<QUrl> FilesFor(const platform::Ui& ui);
    // Every QML file the mirror shows elements with.
    static QList<QUrl> AllFiles();

    bool Sync(platform::Ui& ui);
    void Clear();
    // The item that shows an element, or nullptr.
    QQuickItem* ItemFor(const platform::UiElement* element) const;
    // Makes spare items for about budgetMs, to be called while the window idles: a dialog
    // that opens with dozens of rows then takes them instead of building each in its
    // first frame. Returns whether all are made.
    bool Prefill(int budgetMs);
    // Lays out the texts of every screen of resources ahead (TextWarmUp), a step per call of
    // WarmTextsStep, which says whether there is more to do.
    void WarmTexts(platform::Resources& resources);
    bool WarmTextsStep(int budgetMs);
    bool warmingTexts() const { return textWarmUp_ != nullptr; }
    // Scrolls the list that holds element until the element lies in view, and gives it its
    // items; false when it is in no list or gets no item.
    bool Reveal(const platform::UiElement* element);

private:
    enum class Kind { Panel, Text, Button, Toggle, Chip, Dropdown, Input, TextArea, Viewport };
    static constexpr int kKinds = int(Kind::Viewport) + 1;
    // The items of each kind the next screen or list takes, measured at 1280x720: the
    // table's first frame from the menu (some forty texts, thirty buttons) or a card list's
    // rows within its band (two panels, a text and a switch per row, about 42 rows),
    // whichever takes more. Spares are made while the window idles until they and the
    // items of the lists' rows reach it: a list that is open holds its rows, and the next
    // one opened takes them back, so no second list's worth is kept beside it.
    static constexpr std::array<size_t, kKinds> kDemand = {88, 44, 28, 42, 0, 0, 0, 0, 0};
    // A stretch of a scrolled content, as distances from its top: the rows within it keep
    // their items; those within its near part, the view and a margin, get theirs at once.
    struct Band {
        qreal from;
        qreal to;
        qreal nearFrom;
        qreal nearTo;
        bool Holds(const QRectF& contentRect, const QRectF& rowRect) const;
        bool Near(const QRectF& contentRect, const QRectF& rowRect) const;
    };
    // An item that showed a text of the element before, hidden beside the shown one.
    struct Kept {
        QQuickItem* item;
        QVariantMap look;
    };
    // The items a caption keeps beside the one it shows, for texts it shows again.
    static constexpr size_t kKeptTexts = 2;
    struct Entry {
        platform::UiRef element;
        quint64 serial = 0;
        QQuickItem* item = nullptr;
        Kind kind = Kind::Panel;
        quint64 seenVersion = ~0ull;
        // The element's look version its item last took the look at: an element that only
        // moved (a card's label following its card) keeps its look as it is.
        quint64 seenLook = ~0ull;
        // The look its item took then: a changed look sets again only what changed in it (a
        // caption's count, not its colours and font).
        QVariantMap look;
        // For a text whose count goes back and forth (a hand of 4, of 5, of 4): the items
        // that showed its last texts, laid out, the oldest first.
        std::vector<Kept> kept;
        quint64 visitedSync = 0;
        quint64 seenSubtree = ~0ull;
        // The entries of its subtree, its own too, as of the last sync that visited it.
        qsizetype entries = 0;
        QRectF rect;
        // Its place among its siblings, which orders the drawing.
        int index = -1;
        bool listed = false;
    };

    // parentMoved: the parent's rectangle, widgets or children changed since the last sync,
    // so this element's place must be worked out again. Returns whether it was.
    bool Mirrored(const platform::UiElement* element) const;
    // index: the element's place among its siblings.
    bool SyncElement(platform::UiElement* element, QQuickItem* parentItem, const QRectF& parentRect,
                     int index, bool parentMoved);
    void Place(QQuickItem* item, platform::UiElement* element, const QRectF& rect,
               const QRectF& parentRect, int index);
    void DiscardGone();
    void DiscardUnvisited();
    // Marks the entries of the element and of what is mirrored below it as visited, for an
    // unchanged subtree that a sync passed over.
    void MarkVisited(const platform::UiElement* element);
    // The model's state again on the controls users acted on.
    void ShowActedState();
    // The items of the element and of everything below it.
    void DiscardTree(const platform::UiElement* element);
    // Whether a list was scrolled since the last sync.
    bool Scrolled() const;
    std::optional<Band> ShownBand(const platform::UiElement* content,
                                  const QQuickItem* contentItem) const;
    // Whether the row of a band gets no item in this sync, but in an idle frame's fill.
    bool Deferred(const Band& band, const platform::UiElement* content, const QRectF& contentRect,
                  const platform::UiElement* row);
    // Gives the rows of the bands that syncs left without items theirs, for about budgetMs;
    // false when none was due.
    bool FillBands(int budgetMs);
    // The walk of a sync from the canvas down.
    void Walk(const platform::Ui& ui);
    // Out of the window; kept as a spare when its kind holds no state of the user's.
    void Discard(const Entry& entry);
    void DiscardItem(Kind kind, QQuickItem* item);
    static void Unhook(Kind kind, QQuickItem* item);
    // The items hidden by a Clear before the last sync go out of the window.
    void LetGo();
    void HandOver(const Entry& entry);
    void EndHandOver();
    QQuickItem* TakeSpare(Kind kind);
    QQuickItem* Make(Kind kind);
    // Compiled at first use, so that a start compiles only what its first screen shows.
    QQmlComponent* Component(Kind kind);
    static QUrl FileOf(Kind kind);
    void KeepCardImages(const QElapsedTimer& clock, int budgetMs);
    static bool Reusable(Kind kind);
    // The element's entry, made (created set) when the element has none or a new kind.
    Entry& EntryFor(platform::UiElement* element, QQuickItem* parentItem, const QRectF& parentRect,
                    int index, bool& created);
    void Create(Entry& entry, platform::UiElement* element, QQuickItem* parentItem,
                const QRectF& parentRect, int index);
    // An item of the kind showing look, in parentItem at the element's place: a spare, or
    // one made with the look as its initial properties.
    QQuickItem* Build(Kind kind, platform::UiElement* element, const QVariantMap& look,
                      QQuickItem* parentItem, const QRectF& rect, const QRectF& parentRect,
                      int index);
    // Shows the element's new look, whose text changed: on the kept item that showed that
    // text before if there is one, which is not laid out again.
    void ShowText(Entry& entry, platform::UiElement* element, QVariantMap look,
                  QQuickItem* parentItem, const QRectF& parentRect, int index);
    static bool KeepsTexts(const Entry& entry, const platform::UiElement* element,
                           const QVariantMap& look);
    void DropKept(Entry& entry);
    void Connect(Kind kind, QQuickItem* item, platform::UiElement* element);
    // The element's look as properties of its item.
    static QVariantMap Look(Kind kind, const platform::UiElement* element);
    // shown: the look the item has, whose equal properties are left as they are.
    static void ApplyLook(QQuickItem* item, const QVariantMap& look, const QVariantMap& shown = {});
    // Whether the mirror alone sets the properties of the kind's look, so that an item keeps
    // those of its last look (a text field's text, say, is the user's too).
    static bool KeepsLook(Kind kind);
    void ApplyState(const Entry& entry, platform::UiElement* element);
    static Kind KindOf(const platform::UiElement* element);

    QQmlEngine& engine_;
    QQuickItem* root_;
    // Holds the card images; the stage shows them once first.
    QQuickItem* imageShelf_;
    QQuickItem* stage_;
    QHash<Kind, QQmlComponent*> components_;
    QHash<const platform::UiElement*, Entry> entries_;
    // The scroll position of each list at the last sync.
    QHash<const platform::UiElement*, qreal> scrolls_;
    std::array<std::vector<QQuickItem*>, kKinds> spares_;
    // Items of rows that left the view in this sync, for the rows coming in.
    std::array<std::vector<QQuickItem*>, kKinds> handOver_;
    // Items of each kind showing rows of scrolled lists.
    std::array<size_t, kKinds> listed_{};
    // Items of a cleared screen, hidden: since the last sync, and before it.
    std::vector<std::pair<Kind, QQuickItem*>> leaving_, left_;
    std::vector<QQuickItem*> cardImages_;
    std::unique_ptr<TextWarmUp> textWarmUp_;
    const platform::Ui* ui_ = nullptr;
    quint64 seenVersion_ = ~0ull;
    QSize seenSize_;
    quint64 syncs_ = 0;
    // The sync that last let the entries of gone elements go.
    quint64 goneDiscarded_ = 0;
    qsizetype visited_ = 0;
    quint64 seenCanvasVersion_ = ~0ull;
    QRectF seenCanvasRect_;
    // Whether an unchanged subtree may be passed over: not when a list scrolled, which
    // changes its rows' items while the model stays as it was.
    bool passOver_ = false;
    // The contents whose bands hold rows without items, for the next idle frames.
    std::vector<platform::UiRef> fillDue_;
    // While an idle frame fills bands: when it is to stop.
    std::optional<QDeadlineTimer> fillUntil_;
    ElementLink::Acted acted_ = std::make_shared<std::vector<platform::UiRef>>();
};
