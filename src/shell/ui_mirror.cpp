#include "shell/ui_mirror.h"

#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "shell/element_link.h"
#include "shell/paste_guard.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

const char* ComponentFile(int kind) {
    static const char* files[] = {"UiPanel",    "UiText",  "UiButton",   "UiToggle",  "UiChip",
                                  "UiDropdown", "UiInput", "UiTextArea", "UiViewport"};
    return files[kind];
}

int Alignment(platform::Text::Align align) {
    switch (align) {
    case platform::Text::Align::Left:
        return Qt::AlignLeft;
    case platform::Text::Align::Right:
        return Qt::AlignRight;
    case platform::Text::Align::Center:
        break;
    }
    return Qt::AlignHCenter;
}

bool IsViewport(const platform::UiElement* element) {
    const platform::UiElement* parent = element->parent();
    return parent && parent->scrollView() && parent->scrollView()->viewport().get() == element;
}

QStringList ShownOptions(const QStringList& options) {
    QStringList shown;
    shown.reserve(options.size());
    for (const QString& option : options)
        shown << platform::ShownText::Of(option);
    return shown;
}

// A row of a scrolled list, or a part of one.
bool InList(const platform::UiElement* element) {
    for (const platform::UiElement* row = element; row->parent(); row = row->parent())
        if (row->parent()->parent() && IsViewport(row->parent()->parent()))
            return true;
    return false;
}

bool IsCaption(const platform::UiElement* element) {
    const platform::UiElement* parent = element->parent();
    return parent && parent->dropdown() && parent->dropdown()->caption().get() == element;
}

} // namespace

UiMirror::UiMirror(QQmlEngine& engine, QQuickItem* root)
    : engine_(engine), root_(root), imageShelf_(new QQuickItem(root)),
      stage_(new QQuickItem(root)) {
    imageShelf_->setVisible(false);
    // Far off the canvas, where nothing sees or touches what is shown there.
    stage_->setX(-100000);
}

QUrl UiMirror::FileOf(Kind kind) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Solotable/qml/%1.qml").arg(ComponentFile(int(kind))));
}

QList<QUrl> UiMirror::FilesFor(const platform::Ui& ui) {
    QList<QUrl> files;
    const std::function<void(const platform::UiElement*)> visit =
        [&](const platform::UiElement* element) {
            const QUrl file = FileOf(KindOf(element));
            if (!files.contains(file))
                files << file;
            for (int i = 0; i < element->childCount(); ++i)
                visit(element->child(i));
        };
    for (int i = 0; i < ui.canvas()->childCount(); ++i)
        visit(ui.canvas()->child(i));
    return files;
}

QList<QUrl> UiMirror::AllFiles() {
    QList<QUrl> files;
    for (int kind = 0; kind < kKinds; ++kind)
        files << FileOf(Kind(kind));
    return files;
}

QQmlComponent* UiMirror::Component(Kind kind) {
    QQmlComponent*& component = components_[kind];
    if (!component) {
        component = new QQmlComponent(&engine_, FileOf(kind));
        if (component->isError())
            qWarning().noquote() << component->errorString();
    }
    return component;
}

UiMirror::~UiMirror() {
    // Nothing can be delivering an event to them now, and they must not outlive the engine.
    for (const Entry& entry : std::as_const(entries_)) {
        delete entry.item;
        for (const Kept& kept : entry.kept)
            delete kept.item;
    }
    for (const std::vector<QQuickItem*>& spares : spares_)
        qDeleteAll(spares);
    for (const auto& [kind, item] : leaving_)
        delete item;
    for (const auto& [kind, item] : left_)
        delete item;
    qDeleteAll(cardImages_);
    qDeleteAll(components_);
}

namespace {

// Items given back beyond this are deleted.
constexpr size_t kMaxSpares = 256;

} // namespace

bool UiMirror::Reusable(Kind kind) {
    switch (kind) {
    case Kind::Panel:
    case Kind::Text:
    case Kind::Button:
    case Kind::Toggle:
    case Kind::Chip:
    // A scrolling list hands its rows' text fields on as it scrolls; the text is set
    // again from the new element.
    case Kind::Input:
        return true;
    case Kind::Dropdown:
    case Kind::TextArea:
    case Kind::Viewport:
        break;
    }
    // Their open list, long text or scroll position would show up in another element.
    return false;
}

// Out of the window at once; a deleted object goes when the event loop next runs, since it
// may be in the middle of delivering the event that led here.
void UiMirror::Discard(const Entry& entry) {
    if (entry.listed)
        --listed_[size_t(entry.kind)];
    DiscardItem(entry.kind, entry.item);
    for (const Kept& kept : entry.kept)
        DiscardItem(entry.kind, kept.item);
}

void UiMirror::DiscardItem(Kind kind, QQuickItem* item) {
    item->setVisible(false);
    std::vector<QQuickItem*>& spares = spares_[size_t(kind)];
    // Out of the window, as a new item is. Kept hidden in the window instead, an item keeps
    // its scene graph nodes, and moving such items about the tree between two syncs left
    // Qt 6.4's node tree in a loop that hung the render thread.
    item->setParentItem(nullptr);
    if (!Reusable(kind) || spares.size() >= kMaxSpares) {
        item->deleteLater();
        return;
    }
    Unhook(kind, item);
    spares.push_back(item);
}

// Free of the element it showed, for another one.
void UiMirror::Unhook(Kind kind, QQuickItem* item) {
    // Off, as a new switch starts: a spare switch turned off as it is shown again would
    // slide its handle across under the player's eyes.
    if (kind == Kind::Toggle || kind == Kind::Chip)
        item->setProperty("checked", false);
    // Its actions must not reach the element it showed; out of the item at once, so that
    // the item's next element finds only its own link.
    if (auto* link = item->findChild<ElementLink*>(QString(), Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(item, nullptr, link, nullptr);
        link->setParent(nullptr);
        link->deleteLater();
    }
    qDeleteAll(item->findChildren<PasteGuard*>());
    item->setFocus(false);
}

// Hidden and unhooked but left in the window, for a row coming into view in this same sync:
// it moves there without leaving the window and coming back, which is most of what a
// scrolled or sorted list's rows cost. What no row takes goes out at the end of the sync.
void UiMirror::HandOver(const Entry& entry) {
    if (!Reusable(entry.kind)) {
        Discard(entry);
        return;
    }
    if (entry.listed)
        --listed_[size_t(entry.kind)];
    entry.item->setVisible(false);
    Unhook(entry.kind, entry.item);
    handOver_[size_t(entry.kind)].push_back(entry.item);
    for (const Kept& kept : entry.kept)
        DiscardItem(entry.kind, kept.item);
}

void UiMirror::EndHandOver() {
    for (int kind = 0; kind < kKinds; ++kind)
        for (QQuickItem* item : std::exchange(handOver_[size_t(kind)], {}))
            DiscardItem(Kind(kind), item);
}

QQuickItem* UiMirror::TakeSpare(Kind kind) {
    if (std::vector<QQuickItem*>& handed = handOver_[size_t(kind)]; !handed.empty()) {
        QQuickItem* item = handed.back();
        handed.pop_back();
        return item;
    }
    std::vector<QQuickItem*>& spares = spares_[size_t(kind)];
    if (spares.empty())
        return nullptr;
    QQuickItem* item = spares.back();
    spares.pop_back();
    return item;
}

bool UiMirror::Prefill(int budgetMs) {
    // The rows a list shows next to its view first: they are what a scroll brings in.
    if (FillBands(budgetMs))
        return false;
    // Shown once by now.
    for (QQuickItem* staged : stage_->childItems())
        staged->setParentItem(imageShelf_);
    QElapsedTimer clock;
    clock.start();
    for (int kind = 0; kind < kKinds; ++kind) {
        std::vector<QQuickItem*>& spares = spares_[size_t(kind)];
        while (listed_[size_t(kind)] + spares.size() < kDemand[size_t(kind)]) {
            if (clock.elapsed() >= budgetMs)
                return false;
            QQuickItem* item = Make(Kind(kind));
            if (!item)
                break;
            spares.push_back(item);
        }
    }
    KeepCardImages(clock, budgetMs);
    return cardImages_.size() == size_t(platform::Resources::TexturePaths().size());
}

bool UiMirror::WarmTextsStep(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    if (textWarmUp_ && !textWarmUp_->Step(clock, budgetMs))
        textWarmUp_.reset();
    return textWarmUp_ != nullptr;
}

void UiMirror::WarmTexts(platform::Resources& resources) {
    QQuickItem* label = Make(Kind::Text);
    if (!label)
        return;
    // In the window, so that its fonts are those of the shown texts, and never drawn.
    label->setParentItem(imageShelf_);
    textWarmUp_ = std::make_unique<TextWarmUp>(label, resources);
}

// Every card image held by a hidden item after it was shown once, so that its texture is
// uploaded and stays: the image cache lets go of unused images beyond a few megabytes, and
// a card list would otherwise load and upload each face again each time it opens.
void UiMirror::KeepCardImages(const QElapsedTimer& clock, int budgetMs) {
    static const QStringList paths = platform::Resources::TexturePaths();
    while (cardImages_.size() < size_t(paths.size()) && clock.elapsed() < budgetMs) {
        QQuickItem* item = Make(Kind::Panel);
        if (!item)
            return;
        item->setParentItem(stage_);
        item->setSize(QSizeF(8, 8));
        item->setProperty("source", QStringLiteral("image://cards/") +
                                        paths.at(qsizetype(cardImages_.size())));
        cardImages_.push_back(item);
    }
}

QQuickItem* UiMirror::Make(Kind kind) {
    QObject* object = Component(kind)->create(engine_.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        delete object;
    return item;
}

// The items are hidden now and go out of the window at the sync after the next: the first
// frame of a new screen is spared taking the old one's items out, about a fifth of its
// mirroring.
void UiMirror::Clear() {
    for (const Entry& entry : std::as_const(entries_)) {
        if (entry.listed)
            --listed_[size_t(entry.kind)];
        entry.item->setVisible(false);
        leaving_.emplace_back(entry.kind, entry.item);
        for (const Kept& kept : entry.kept)
            leaving_.emplace_back(entry.kind, kept.item);
    }
    entries_.clear();
    scrolls_.clear();
    ui_ = nullptr;
    seenVersion_ = ~0ull;
    seenCanvasVersion_ = ~0ull;
}

bool UiMirror::Mirrored(const platform::UiElement* element) const {
    const auto entry = entries_.constFind(element);
    return entry != entries_.constEnd() && entry->serial == element->serial();
}

QQuickItem* UiMirror::ItemFor(const platform::UiElement* element) const {
    const auto entry = entries_.constFind(element);
    return entry == entries_.constEnd() ? nullptr : entry->item;
}

void UiMirror::LetGo() {
    for (const auto& [kind, item] : std::exchange(left_, std::move(leaving_)))
        DiscardItem(kind, item);
    leaving_.clear();
}

bool UiMirror::Sync(platform::Ui& ui) {
    LetGo();
    if (&ui != ui_) {
        Clear();
        ui_ = &ui;
    }
    const QSize size(int(root_->width()), int(root_->height()));
    const bool scrolled = Scrolled();
    if (ui.version() == seenVersion_ && size == seenSize_ && !scrolled)
        return false;
    seenVersion_ = ui.version();
    seenSize_ = size;
    passOver_ = !scrolled;
    ShowActedState();
    Walk(ui);
    return true;
}

void UiMirror::Walk(const platform::Ui& ui) {
    // The items are laid out in canvas units and the whole layer is scaled once, so every
    // control (its indicators and paddings too) grows with the canvas.
    const platform::UiElement* canvas = ui.canvas();
    const QRectF canvasRect = canvas->Rect();
    root_->setTransformOrigin(QQuickItem::TopLeft);
    root_->setScale(ui.scale());
    root_->setSize(canvasRect.size());
    // Only what changed is placed again, and what lies below it; a new canvas size or a
    // change of the top level places everything.
    const bool moved = canvasRect != seenCanvasRect_ || canvas->version() != seenCanvasVersion_;
    seenCanvasRect_ = canvasRect;
    seenCanvasVersion_ = canvas->version();
    ++syncs_;
    visited_ = 0;
    for (int i = 0; i < canvas->childCount(); ++i)
        SyncElement(canvas->child(i), root_, canvasRect, i, moved);
    EndHandOver();
    if (visited_ != entries_.size() && goneDiscarded_ != syncs_)
        DiscardGone();
    if (visited_ != entries_.size()) {
        for (int i = 0; i < canvas->childCount(); ++i)
            MarkVisited(canvas->child(i));
        DiscardUnvisited();
    }
}

void UiMirror::MarkVisited(const platform::UiElement* element) {
    const auto entry = entries_.find(element);
    if (entry == entries_.end() || entry->serial != element->serial())
        return;
    entry->visitedSync = syncs_;
    for (int i = 0; i < element->childCount(); ++i)
        MarkVisited(element->child(i));
}

void UiMirror::ShowActedState() {
    for (const platform::UiRef& acted : std::as_const(*acted_)) {
        platform::UiElement* element = acted.get();
        const auto entry = element ? entries_.constFind(element) : entries_.constEnd();
        if (entry != entries_.constEnd() && entry->serial == element->serial())
            ApplyState(*entry, element);
    }
    acted_->clear();
}

// Before the new elements take items: rows made in place of destroyed ones (a list opened
// again) then take the old rows' items instead of spares. Only in a sync that makes an
// item or misses an entry: it looks at every entry, and a busy frame makes none.
void UiMirror::DiscardGone() {
    goneDiscarded_ = syncs_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Whether it is gone, without holding it.
        if (it->element) {
            ++it;
            continue;
        }
        Discard(*it);
        scrolls_.remove(it.key());
        it = entries_.erase(it);
    }
}

void UiMirror::DiscardUnvisited() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->visitedSync == syncs_) {
            ++it;
            continue;
        }
        Discard(*it);
        scrolls_.remove(it.key());
        it = entries_.erase(it);
    }
}

bool UiMirror::SyncElement(platform::UiElement* element, QQuickItem* parentItem,
                           const QRectF& parentRect, int index, bool parentMoved) {
    // A hidden element gets its item once it is first shown, so a dialog that stays closed
    // costs nothing; one that was shown keeps its items while it is hidden.
    const auto known = entries_.find(element);
    const bool mirrored = known != entries_.end() && known->serial == element->serial();
    if (!element->activeSelf() && !mirrored)
        return false;
    // Nothing in it changed and nothing above it moved: its items are as they should be.
    if (mirrored && passOver_ && !parentMoved && known->seenVersion == element->version() &&
        known->seenSubtree == element->subtreeVersion()) {
        // A sibling before it came, went or moved: its place in the drawing order alone.
        if (known->index != index) {
            known->index = index;
            known->item->setZ(index);
        }
        visited_ += known->entries;
        return false;
    }
    bool created = false;
    Entry& entry = EntryFor(element, parentItem, parentRect, index, created);
    entry.visitedSync = syncs_;
    entry.seenSubtree = element->subtreeVersion();
    const qsizetype visitedBefore = visited_++;
    QQuickItem* item = entry.item;
    // Its own version covers its rectangle values, activity, widgets and children list.
    const bool changed = entry.seenVersion != element->version();
    const bool placed = created || changed || parentMoved || entry.index != index;
    // What places its children: its rectangle, and its widgets (a drop-down's caption, a
    // scroll view's viewport); a change of its children list or activity leaves them be.
    bool moved = created || entry.seenLook != element->lookVersion();
    if (placed && !created) {
        const QRectF rect = element->Rect();
        moved = moved || rect != entry.rect;
        entry.rect = rect;
        entry.index = index;
        Place(item, element, rect, parentRect, index);
    }
    if (changed) {
        entry.seenVersion = element->version();
        if (entry.seenLook != element->lookVersion()) {
            entry.seenLook = element->lookVersion();
            QVariantMap look = Look(entry.kind, element);
            if (KeepsTexts(entry, element, look)) {
                ShowText(entry, element, std::move(look), parentItem, parentRect, index);
                item = entry.item;
            } else {
                ApplyLook(item, look, KeepsLook(entry.kind) ? entry.look : QVariantMap());
                entry.look = std::move(look);
            }
        }
    }
    ApplyState(entry, element);
    // The children's entries may grow the table and move this entry: keep only copies.
    const Kind kind = entry.kind;
    const QRectF rect = entry.rect;

    QQuickItem* childParent = item;
    QRectF childRect = rect;
    if (kind == Kind::Viewport) {
        childParent = item->property("contentItem").value<QQuickItem*>();
        childRect = QRectF(rect.x(), rect.bottom() - rect.height(), rect.width(), rect.height());
        scrolls_.insert(element, item->property("contentY").toReal());
    }
    const std::optional<Band> band = ShownBand(element, item);
    // The rows that left the view give their items back first, for the rows now coming in.
    if (band)
        for (int i = 0; i < element->childCount(); ++i)
            if (platform::UiElement* child = element->child(i);
                Mirrored(child) && !band->Holds(rect, child->Rect()))
                DiscardTree(child);
    bool contentPlaced = false;
    for (int i = 0; i < element->childCount(); ++i) {
        platform::UiElement* child = element->child(i);
        if (band && (!band->Holds(rect, child->Rect()) || Deferred(*band, element, rect, child)))
            continue;
        const bool childPlaced = SyncElement(child, childParent, childRect, i, moved);
        contentPlaced = contentPlaced || (i == 0 && childPlaced);
    }
    if (kind == Kind::Viewport && element->childCount() > 0 && (placed || contentPlaced)) {
        const QRectF content = element->child(0)->Rect();
        item->setProperty("contentWidth", content.width());
        item->setProperty("contentHeight", rect.bottom() - content.y());
    }
    entries_.find(element)->entries = visited_ - visitedBefore;
    return placed;
}

void UiMirror::DiscardTree(const platform::UiElement* element) {
    for (int i = 0; i < element->childCount(); ++i)
        DiscardTree(element->child(i));
    const auto entry = entries_.find(element);
    if (entry == entries_.end())
        return;
    HandOver(*entry);
    scrolls_.remove(element);
    entries_.erase(entry);
}

bool UiMirror::Scrolled() const {
    for (auto it = scrolls_.constBegin(); it != scrolls_.constEnd(); ++it) {
        const QQuickItem* item = ItemFor(it.key());
        if (item && item->property("contentY").toReal() != it.value())
            return true;
    }
    return false;
}

// Of a scrolled content: the stretch from one view's height above the view to one below
// it, in distances from the content's top. Only the rows there get items, so a list of ten
// thousand rows costs what its shown rows cost, and a small scroll makes no new ones. Its
// near part is the view itself: a list just shown gives items to the rows it shows in its
// first sync and to the rest of its band in the idle frames after it (a scroll before that
// gives them all at its sync), so it opens for the price of what it shows.
std::optional<UiMirror::Band> UiMirror::ShownBand(const platform::UiElement* content,
                                                  const QQuickItem* contentItem) const {
    if (!content->parent() || !IsViewport(content->parent()))
        return std::nullopt;
    const QQuickItem* view = ItemFor(content->parent());
    if (!view)
        return std::nullopt;
    const qreal top = view->property("contentY").toReal() - contentItem->y();
    const qreal height = view->height();
    return Band{top - height, top + 2 * height, top, top + height};
}

bool UiMirror::Band::Holds(const QRectF& contentRect, const QRectF& rowRect) const {
    const qreal fromTop = contentRect.bottom() - rowRect.bottom();
    return fromTop + rowRect.height() >= from && fromTop <= to;
}

bool UiMirror::Band::Near(const QRectF& contentRect, const QRectF& rowRect) const {
    const qreal fromTop = contentRect.bottom() - rowRect.bottom();
    return fromTop + rowRect.height() >= nearFrom && fromTop <= nearTo;
}

// A list that scrolled gives every row of its band its item at once: the rows a view ahead
// are what the window shows in the frames it draws while the view moves on before the next
// sync. So does a row that can take the items of rows that left the band in this sync (a
// sorted list's), which would otherwise leave the window and come back. Otherwise a row
// beyond the near part waits for an idle frame, as long as that frame's budget lasts.
bool UiMirror::Deferred(const Band& band, const platform::UiElement* content,
                        const QRectF& contentRect, const platform::UiElement* row) {
    if (!passOver_ || Mirrored(row) || band.Near(contentRect, row->Rect()))
        return false;
    if (std::any_of(handOver_.begin(), handOver_.end(),
                    [](const std::vector<QQuickItem*>& items) { return !items.empty(); }))
        return false;
    if (fillUntil_ && !fillUntil_->hasExpired())
        return false;
    const bool known =
        std::any_of(fillDue_.begin(), fillDue_.end(),
                    [&](const platform::UiRef& due) { return due.get() == content; });
    if (!known)
        fillDue_.push_back(const_cast<platform::UiElement*>(content)->ref());
    return true;
}

bool UiMirror::FillBands(int budgetMs) {
    // Gone with their screen, or of a screen no longer shown (whose Ui may be gone, so the
    // elements tell which one they belong to).
    std::erase_if(fillDue_, [this](const platform::UiRef& ref) {
        const platform::UiElement* content = ref.get();
        return !content || content->ui() != ui_ || !Mirrored(content);
    });
    if (fillDue_.empty())
        return false;
    // A change or a scroll brings a sync, which gives the rows their items itself.
    const platform::Ui& ui = *fillDue_.front().get()->ui();
    if (ui.version() != seenVersion_ || Scrolled())
        return false;
    bool due = false;
    for (const platform::UiRef& ref : std::exchange(fillDue_, {})) {
        const platform::UiElement* content = ref.get();
        // A list hidden first keeps its rows' items, and the sync that shows it again may
        // pass over its unchanged rows: it is filled once shown.
        if (!content->activeInHierarchy()) {
            fillDue_.push_back(ref);
            continue;
        }
        // The walk goes down to it and passes over everything beside it.
        for (const platform::UiElement* e = content; e; e = e->parent())
            if (const auto entry = entries_.find(e); entry != entries_.end())
                entry->seenSubtree = ~0ull;
        due = true;
    }
    if (!due)
        return false;
    fillUntil_ = QDeadlineTimer(budgetMs);
    passOver_ = true;
    Walk(ui);
    fillUntil_.reset();
    return true;
}

bool UiMirror::Reveal(const platform::UiElement* element) {
    for (const platform::UiElement* row = element; row && row->parent(); row = row->parent()) {
        const platform::UiElement* content = row->parent();
        if (!content->parent() || !IsViewport(content->parent()))
            continue;
        QQuickItem* view = ItemFor(content->parent());
        const QQuickItem* contentItem = ItemFor(content);
        if (!view || !contentItem || !ui_)
            return false;
        const QRectF contentRect = content->Rect();
        const QRectF rect = element->Rect();
        const qreal fromTop = contentRect.bottom() - rect.bottom() + contentItem->y();
        const qreal most = qMax(0.0, view->property("contentHeight").toReal() - view->height());
        view->setProperty("contentY",
                          qBound(0.0, fromTop + rect.height() / 2 - view->height() / 2, most));
        Sync(const_cast<platform::Ui&>(*ui_));
        return ItemFor(element) != nullptr;
    }
    return false;
}

void UiMirror::Place(QQuickItem* item, platform::UiElement* element, const QRectF& rect,
                     const QRectF& parentRect, int index) {
    // The model's y runs up from the bottom; Qt Quick's runs down from the top.
    item->setX(rect.x() - parentRect.x());
    item->setY(parentRect.bottom() - rect.bottom());
    item->setSize(rect.size());
    item->setZ(index);
    item->setVisible(element->activeSelf() && !IsCaption(element));
}

UiMirror::Entry& UiMirror::EntryFor(platform::UiElement* element, QQuickItem* parentItem,
                                    const QRectF& parentRect, int index, bool& created) {
    const Kind kind = KindOf(element);
    auto found = entries_.find(element);
    if (found != entries_.end() && found->serial == element->serial() && found->kind == kind) {
        // The kept items do not move between parents hidden (see DiscardItem).
        if (found->item->parentItem() != parentItem) {
            DropKept(*found);
            found->item->setParentItem(parentItem);
        }
        return *found;
    }
    if (goneDiscarded_ != syncs_) {
        DiscardGone();
        found = entries_.find(element);
    }
    if (found != entries_.end())
        Discard(*found);
    Entry entry;
    entry.element = element->ref();
    entry.serial = element->serial();
    entry.kind = kind;
    Create(entry, element, parentItem, parentRect, index);
    created = true;
    return *entries_.insert(element, entry);
}

void UiMirror::Create(Entry& entry, platform::UiElement* element, QQuickItem* parentItem,
                      const QRectF& parentRect, int index) {
    entry.listed = InList(element);
    if (entry.listed)
        ++listed_[size_t(entry.kind)];
    entry.rect = element->Rect();
    entry.index = index;
    entry.seenVersion = element->version();
    entry.seenLook = element->lookVersion();
    entry.look = Look(entry.kind, element);
    entry.item = Build(entry.kind, element, entry.look, parentItem, entry.rect, parentRect, index);
    Connect(entry.kind, entry.item, element);
}

// The item gets its place and look before it is completed, so that a text is laid out
// once, at its final size, instead of once for every property set after. The look goes in
// as initial properties, which the component's own bindings do not overwrite.
QQuickItem* UiMirror::Build(Kind kind, platform::UiElement* element, const QVariantMap& look,
                            QQuickItem* parentItem, const QRectF& rect, const QRectF& parentRect,
                            int index) {
    // A spare has the look of the element it showed last: the look of a reusable kind sets
    // every property an element of that kind may have.
    QQmlComponent* component = Component(kind);
    QObject* object = nullptr;
    QQuickItem* item = TakeSpare(kind);
    if (!item) {
        object = component->beginCreate(engine_.rootContext());
        item = qobject_cast<QQuickItem*>(object);
    }
    if (!item) {
        if (object) {
            component->completeCreate();
            delete object;
        }
        item = new QQuickItem();
    }
    item->setParentItem(parentItem);
    item->setObjectName(element->path());
    Place(item, element, rect, parentRect, index);
    QVariantMap rest = look;
    if (item == object) {
        // A property the component lacks is set afterwards, as a dynamic one.
        QVariantMap initial;
        for (auto it = rest.begin(); it != rest.end();) {
            if (item->metaObject()->indexOfProperty(it.key().toLatin1().constData()) < 0) {
                ++it;
                continue;
            }
            initial.insert(it.key(), it.value());
            it = rest.erase(it);
        }
        component->setInitialProperties(item, initial);
        component->completeCreate();
    }
    ApplyLook(item, rest);
    return item;
}

// A caption of a count that changes in every busy frame: shaping and laying out even a
// short text costs a tenth of a millisecond with the caches the other threads left cold,
// and a count mostly goes back to where it was. Only a text without children, outside the
// lists (whose rows hand their items on), keeps items: they stay in their parent, hidden,
// and go with the entry.
bool UiMirror::KeepsTexts(const Entry& entry, const platform::UiElement* element,
                          const QVariantMap& look) {
    static const QString text = QStringLiteral("text");
    return entry.kind == Kind::Text && !entry.listed && element->childCount() == 0 &&
           entry.look.value(text) != look.value(text);
}

void UiMirror::ShowText(Entry& entry, platform::UiElement* element, QVariantMap look,
                        QQuickItem* parentItem, const QRectF& parentRect, int index) {
    static const QString text = QStringLiteral("text");
    const QVariant shown = look.value(text);
    auto kept = std::find_if(entry.kept.begin(), entry.kept.end(),
                             [&](const Kept& k) { return k.look.value(text) == shown; });
    if (kept == entry.kept.end() && entry.kept.size() < kKeptTexts) {
        entry.kept.push_back({entry.item, std::move(entry.look)});
        entry.item->setVisible(false);
        entry.item = Build(entry.kind, element, look, parentItem, entry.rect, parentRect, index);
        entry.look = std::move(look);
        return;
    }
    // The one that showed this text, or else the one whose text was shown longest ago.
    if (kept == entry.kept.end())
        kept = entry.kept.begin();
    Kept now{entry.item, std::move(entry.look)};
    entry.item = kept->item;
    entry.look = std::move(kept->look);
    entry.kept.erase(kept);
    now.item->setVisible(false);
    entry.kept.push_back(std::move(now));
    // It kept its place and look of then: what changed since is set, as on any item.
    Place(entry.item, element, entry.rect, parentRect, index);
    ApplyLook(entry.item, look, entry.look);
    entry.look = std::move(look);
}

void UiMirror::DropKept(Entry& entry) {
    for (const Kept& kept : std::exchange(entry.kept, {}))
        DiscardItem(entry.kind, kept.item);
}

void UiMirror::Connect(Kind kind, QQuickItem* item, platform::UiElement* element) {
    auto* link = new ElementLink(element->ref(), acted_, item);
    switch (kind) {
    case Kind::Panel:
    case Kind::Button:
        QObject::connect(item, SIGNAL(userClicked()), link, SLOT(Clicked()));
        break;
    case Kind::Toggle:
    case Kind::Chip:
        QObject::connect(item, SIGNAL(userToggled(bool)), link, SLOT(Toggled(bool)));
        break;
    case Kind::Dropdown:
        QObject::connect(item, SIGNAL(userChose(int)), link, SLOT(Chose(int)));
        break;
    case Kind::Input:
    case Kind::TextArea: {
        QObject::connect(item, SIGNAL(userEdited(QString)), link, SLOT(Edited(QString)));
        auto* field = kind == Kind::Input ? item : item->findChild<QQuickItem*>("field");
        if (field)
            new PasteGuard(element->ref(), link, field);
        break;
    }
    case Kind::Text:
    case Kind::Viewport:
        break;
    }
}

UiMirror::Kind UiMirror::KindOf(const platform::UiElement* element) {
    if (element->dropdown())
        return Kind::Dropdown;
    if (element->inputField())
        return element->inputField()->multiLine() ? Kind::TextArea : Kind::Input;
    if (element->toggle())
        return element->image() ? Kind::Chip : Kind::Toggle;
    if (element->button() && element->text() && !element->image())
        return Kind::Button;
    if (IsViewport(element))
        return Kind::Viewport;
    if (element->text() && !element->image() && !element->button())
        return Kind::Text;
    return Kind::Panel;
}

// The keys are literals: a look is made again at every change of a text.
QVariantMap UiMirror::Look(Kind kind, const platform::UiElement* element) {
    QVariantMap look;
    if (const platform::Text* text = element->text()) {
        look[QStringLiteral("text")] = platform::ShownText::Of(text->text());
        look[QStringLiteral("fontSize")] = qMax(1.0f, text->size());
        look[QStringLiteral("bold")] = text->bold();
        if (kind == Kind::Text || kind == Kind::Panel) {
            look[QStringLiteral("textColor")] = text->color();
            look[QStringLiteral("align")] = Alignment(text->align());
            look[QStringLiteral("textShown")] = text->enabled();
        }
        if (kind == Kind::Text) {
            look[QStringLiteral("backdrop")] = text->backdrop();
            // Worked out here, not bound to the text in the item: a binding runs at every
            // change of the text, and a caption's text changes in every busy frame.
            look[QStringLiteral("plated")] =
                text->backdrop().alpha() > 0 && !text->text().isEmpty();
        }
    } else if (Reusable(kind)) {
        look[QStringLiteral("text")] = QString();
    }
    if (kind == Kind::Panel && !element->image()) {
        look[QStringLiteral("fill")] = QColor(Qt::transparent);
        look[QStringLiteral("radius")] = 0;
        look[QStringLiteral("blocks")] = false;
        look[QStringLiteral("source")] = QString();
    }
    if (const platform::Image* image = element->image()) {
        if (kind == Kind::Chip) {
            look[QStringLiteral("chipColor")] = image->color();
        } else {
            look[QStringLiteral("fill")] = image->color();
            look[QStringLiteral("radius")] = image->cornerRadius();
            look[QStringLiteral("blocks")] = image->blocksTouches();
            look[QStringLiteral("source")] =
                image->texture() ? QStringLiteral("image://cards/") + image->texture()->path()
                                 : QString();
        }
    }
    if (kind == Kind::Panel)
        look[QStringLiteral("clickable")] = element->button() != nullptr;
    if (kind == Kind::Button)
        look[QStringLiteral("highlighted")] = element->button()->accent();
    if (const platform::InputField* input = element->inputField()) {
        look[QStringLiteral("placeholderText")] = input->placeholder();
        look[QStringLiteral("fontSize")] = input->fontSize();
        look[QStringLiteral("integerOnly")] =
            input->content() == platform::InputField::Content::Integer;
        look[QStringLiteral("invalid")] = input->invalid();
    }
    if (const platform::Dropdown* dropdown = element->dropdown())
        look[QStringLiteral("model")] = ShownOptions(dropdown->options());
    return look;
}

// The size before the weight: a spare, not bold, then passes through its new size in the
// regular weight, a font the screens' texts have (TextWarmUp loaded it ahead), and not
// through its old size in the new weight.
void UiMirror::ApplyLook(QQuickItem* item, const QVariantMap& look, const QVariantMap& shown) {
    static const QString fontSize = QStringLiteral("fontSize");
    // Setting a property to the value it has still runs what is bound to it.
    const auto shows = [&shown](const QString& key, const QVariant& value) {
        const auto it = shown.constFind(key);
        return it != shown.constEnd() && *it == value;
    };
    if (const auto size = look.constFind(fontSize);
        size != look.constEnd() && !shows(fontSize, *size))
        item->setProperty("fontSize", *size);
    for (auto it = look.constBegin(); it != look.constEnd(); ++it)
        if (it.key() != fontSize && !shows(it.key(), it.value()))
            item->setProperty(it.key().toLatin1().constData(), it.value());
}

bool UiMirror::KeepsLook(Kind kind) {
    return Reusable(kind) && kind != Kind::Input;
}

void UiMirror::ApplyState(const Entry& entry, platform::UiElement* element) {
    QQuickItem* item = entry.item;
    if (const platform::Button* button = element->button(); button && entry.kind == Kind::Button)
        item->setEnabled(button->interactable());
    if (const platform::Toggle* toggle = element->toggle()) {
        item->setProperty("checked", toggle->isOn());
        item->setEnabled(toggle->interactable());
    }
    if (const platform::Dropdown* dropdown = element->dropdown()) {
        const QStringList options = ShownOptions(dropdown->options());
        if (item->property("model").toStringList() != options)
            item->setProperty("model", options);
        item->setProperty("currentIndex", dropdown->options().isEmpty() ? -1 : dropdown->value());
        item->setEnabled(dropdown->interactable());
    }
    if (const platform::InputField* input = element->inputField()) {
        if (item->property("text").toString() != input->text())
            item->setProperty("text", input->text());
        item->setEnabled(input->interactable());
    }
}
