#pragma once

#include "ui_ref.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <memory>
#include <vector>

namespace platform {

class Ui;
class Image;
class Text;
class Button;
class Toggle;
class ToggleGroup;
class Dropdown;
class InputField;
class ScrollView;
class LayoutGroup;

// One element of the 2D UI tree. Its rectangle is given as in a rect transform: anchors
// in the parent's rectangle (fractions), a pivot (fraction of its own size), a position
// of the pivot relative to the anchors and a size added to the anchors' span. Canvas
// units, y up, origin at the lower left; later siblings draw on top.
class UiElement : public std::enable_shared_from_this<UiElement> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by the Ui only, which alone can name the key.
    UiElement(Key, Ui* ui, const QString& name);
    ~UiElement();
    UiElement(const UiElement&) = delete;
    UiElement& operator=(const UiElement&) = delete;

    const QString& name() const { return name_; }
    void SetName(const QString& name);
    Ui* ui() const { return ui_; }
    UiRef ref() { return UiRef(weak_from_this()); }
    // Names from the canvas down, joined by "/" (the canvas itself is not part of it).
    QString path() const;

    UiElement* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    UiElement* child(int index) const { return children_.at(index).get(); }
    // keepWorld keeps the element where it is on the screen; otherwise its rect values are
    // kept and it moves with its new parent.
    void SetParent(UiElement* parent, bool keepWorld);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Moves these children behind the others, in this order, as SetAsLastSibling on each
    // in turn would, in n log n instead of n squared. Elements that are not its children
    // are left where they are.
    void PutLast(const std::vector<UiElement*>& children);
    // Relative path below this element; a segment "#N" names the N-th child.
    UiElement* Find(const QString& path);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    void Destroy(); // queued to the end of the frame
    bool destroyPending() const { return destroyPending_; }

    const QPointF& anchorMin() const { return anchorMin_; }
    const QPointF& anchorMax() const { return anchorMax_; }
    const QPointF& pivot() const { return pivot_; }
    const QPointF& anchoredPosition() const { return anchoredPosition_; }
    const QSizeF& sizeDelta() const { return sizeDelta_; }
    void SetAnchors(const QPointF& min, const QPointF& max);
    void SetPivot(const QPointF& pivot);
    void SetAnchoredPosition(const QPointF& position);
    void SetSizeDelta(const QSizeF& size);
    // The rectangle in canvas units, and on the screen in pixels (origin lower left).
    QRectF Rect() const;
    QRectF ScreenRect() const;
    // Moves the element so that its pivot lies on the screen pixel.
    void SetScreenPosition(const QPointF& pixel);

    Image* image() const { return image_.get(); }
    Text* text() const { return text_.get(); }
    Button* button() const { return button_.get(); }
    Toggle* toggle() const { return toggle_.get(); }
    ToggleGroup* toggleGroup() const { return toggleGroup_.get(); }
    Dropdown* dropdown() const { return dropdown_.get(); }
    InputField* inputField() const { return inputField_.get(); }
    ScrollView* scrollView() const { return scrollView_.get(); }
    LayoutGroup* layoutGroup() const { return layoutGroup_.get(); }
    Image& AddImage();
    Text& AddText();
    Button& AddButton();
    Toggle& AddToggle();
    ToggleGroup& AddToggleGroup();
    Dropdown& AddDropdown();
    InputField& AddInputField();
    ScrollView& AddScrollView();
    LayoutGroup& AddLayoutGroup();

    // Its widget kinds ("Image", "Text", "Button", ...), in that fixed order.
    QStringList kinds() const;
    // Whether a touch on it stops there instead of reaching what lies under it.
    bool takesTouches() const;

    // Bumped by every change of this element or one of its widgets.
    quint64 version() const { return version_; }
    // Bumped by the changes of its widgets alone (not of its rectangle, activity or
    // children), so a mirror can tell an element that only moved.
    quint64 lookVersion() const { return lookVersion_; }
    // Changes with every change of the element or of anything below it, children coming
    // and going too, so a mirror can pass over a subtree as it last saw it. Only equality
    // with a value read before means anything.
    quint64 subtreeVersion() const;
    // Unique among the elements of the process, so that an element made where a gone one
    // lived is not taken for it.
    quint64 serial() const { return serial_; }
    void Changed();
    void LookChanged();

private:
    friend class Ui;
    // A path's segments, viewed in the path's own text.
    using Segments = QVarLengthArray<QStringView, 8>;
    static Segments Split(QStringView path);
    // Two bits of a mask per name; an element's namesBelow_ holds the bits of every name in
    // its subtree, so a search by name passes over a subtree without the name unvisited.
    static quint64 NameBits(QStringView name);
    void MarkNames(quint64 bits);
    void DetachFromParent(std::shared_ptr<UiElement>* keep);
    // Takes the element out of its parent's list in constant time, leaving an empty place
    // that the parent's CloseGaps() removes: many rows taken down at once cost one pass.
    std::shared_ptr<UiElement> LeaveGap();
    void CloseGaps();
    void AttachTo(UiElement* parent, std::shared_ptr<UiElement> self);
    // Gives the children from index on their places again after the list changed there.
    void Renumber(size_t from);
    bool IsSelfOrAncestorOf(const UiElement* element) const;
    void ChildrenChanged();
    static void MarkChain(UiElement* element, quint64 stamp);
    void KeepRect(const QRectF& rect);
    QRectF ParentRect() const;
    QRectF AnchorRect(const QRectF& parentRect) const;
    // The anchor rect's point at the pivot fractions; the pivot sits at this plus the position.
    QPointF ReferencePoint(const QRectF& anchorRect) const;
    UiElement* FindBelow(const Segments& segments, qsizetype at);
    bool PathEndsWith(const Segments& segments) const;
    // The N of a "#N" segment, or -1 for a name.
    static int IndexSegment(QStringView segment);
    template <class W> W& AddWidget(std::unique_ptr<W>& slot);

    Ui* ui_;
    quint64 serial_;
    QString name_;
    quint64 nameBits_;
    // Only ever gains bits: a name that left the subtree may keep its bits, which costs a
    // needless visit, never a missed element.
    quint64 namesBelow_;
    UiElement* parent_ = nullptr;
    std::vector<std::shared_ptr<UiElement>> children_;
    // Its place in the parent's children, kept with every change of that list.
    size_t index_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    QPointF anchorMin_{0.5, 0.5};
    QPointF anchorMax_{0.5, 0.5};
    QPointF pivot_{0.5, 0.5};
    QPointF anchoredPosition_;
    QSizeF sizeDelta_{100, 100};
    std::unique_ptr<Image> image_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Toggle> toggle_;
    std::unique_ptr<ToggleGroup> toggleGroup_;
    std::unique_ptr<Dropdown> dropdown_;
    std::unique_ptr<InputField> inputField_;
    std::unique_ptr<ScrollView> scrollView_;
    std::unique_ptr<LayoutGroup> layoutGroup_;
    quint64 version_ = 0;
    quint64 lookVersion_ = 0;
    quint64 subtree_ = 0;
};

} // namespace platform
