#pragma once

#include "ui_element.h"

#include <QJsonObject>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

class LayoutGroup;

// The 2D UI tree of one screen, under a canvas with a reference resolution that is scaled
// to the window so that the whole reference area stays in view, and never below a physical
// size per canvas unit when the screen asks for one (1 dp = px * 160 / dpi).
class Ui {
public:
    explicit Ui(const QSizeF& referenceResolution = QSizeF(1280, 720));
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    UiElement* canvas() const { return canvas_.get(); }
    // children: how many children it is about to get, room made for them at once.
    UiElement* CreateElement(const QString& name, UiElement* parent, int children = 0);
    // The first element in depth-first order whose chain of names ends in path; "#N"
    // segments name the N-th child.
    UiElement* Find(const QString& path) const;
    // The same, as a handle that reads as empty once the element is gone (or was not found).
    UiRef FindRef(const QString& path) const;
    // Builds elements from a JSON element object (the screen file schema) under parent.
    UiElement* Instantiate(const QJsonObject& element, UiElement* parent);
    // Sets the rectangle keys of a JSON element object (anchors, pivot, position, size).
    static void ApplyRect(UiElement& element, const QJsonObject& rect);

    const QSizeF& referenceResolution() const { return reference_; }
    QSize screenSize() const { return screen_; }
    void SetScreenSize(const QSize& pixels);
    float dpi() const { return dpi_; }
    void SetDpi(float dpi);
    // At least this many dp per canvas unit (0: the reference fit alone).
    float unitDp() const { return unitDp_; }
    void SetUnitDp(float dp);
    // Pixels per canvas unit.
    float scale() const;

    // The topmost shown element under the pixel that takes touches, or nullptr.
    UiElement* ElementAt(const QPointF& pixel) const;

    void QueueDestroy(UiElement* element);
    void ProcessDestroyQueue();
    // Lays out every layout group again once elements were added, removed, reordered,
    // shown or hidden, or a laid-out child changed size.
    void ApplyLayouts();
    void MarkLayoutDirty() { layoutDirty_ = true; }

    quint64 version() const { return version_; }
    void Changed() { ++version_; }

private:
    friend class UiElement;
    friend class LayoutGroup;
    // The stamp of the subtree versions: the same for all changes until one of them is read,
    // then a new one, so marking stops at the first ancestor marked since.
    quint64 SubtreeStamp() {
        if (subtreeStampSeen_) {
            ++subtreeStamp_;
            subtreeStampSeen_ = false;
        }
        return subtreeStamp_;
    }
    // bits: the name bits an element must have below it to be looked into (0: any).
    static UiElement* FindFirst(UiElement* root, const UiElement::Segments& segments, quint64 bits);
    int DepthOf(const UiElement* element) const;
    void AddLayout(LayoutGroup* layout);
    void RemoveLayout(LayoutGroup* layout);

    std::shared_ptr<UiElement> canvas_;
    QSizeF reference_;
    QSize screen_;
    float dpi_ = 96;
    float unitDp_ = 0;
    std::vector<std::weak_ptr<UiElement>> destroyQueue_;
    // Every layout group of the tree's elements, in the order they were made.
    std::vector<LayoutGroup*> layouts_;
    bool layoutDirty_ = true;
    quint64 version_ = 0;
    quint64 subtreeStamp_ = 1;
    mutable bool subtreeStampSeen_ = false;
};

} // namespace platform
