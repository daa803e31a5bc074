#include "shell/shell_driver.h"

#include "platform/camera.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/toggle.h"
#include "script/ui_target.h"
#include "shell/shell.h"
#include "shell/shell_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace {

void Settle() {
    // Lets popups open and items polish, as a user's next touch would come later too.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Runs the window, redrawing, until the popup is open (or shut), as a user would wait for
// a list to finish opening or closing before the next touch. A second at most.
void AwaitPopup(QQuickWindow* window, QObject* popup, bool open) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        const bool done =
            open ? popup->property("opened").toBool() : !popup->property("visible").toBool();
        if (done)
            return;
        window->update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

ShellDriver::ShellDriver(Shell& shell, const ShellServices& services, Pace pace)
    : shell_(shell), services_(services), pace_(pace) {
    sinceStart_.start();
}

platform::Engine& ShellDriver::engine() {
    return shell_.engine();
}

bool ShellDriver::quitRequested() const {
    return services_.quitRequested();
}

QQuickItem& ShellDriver::ItemAt(const QString& path, platform::UiElement& element) {
    QQuickItem* item = shell_.uiMirror().ItemFor(&element);
    // A row of a long list has its items only while it is near the view.
    if (!item && shell_.uiMirror().Reveal(&element)) {
        Settle();
        item = shell_.uiMirror().ItemFor(&element);
    }
    if (!item || !item->isVisible())
        throw script::ScriptError(QStringLiteral("%1 is not on the screen").arg(path));
    return *item;
}

void ShellDriver::ClickWindow(const QPointF& point) {
    QTest::mouseClick(shell_.window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
}

void ShellDriver::ClickItem(QQuickItem& item) {
    // Inside a scrolling list the control may lie out of view; scroll it in first.
    for (QQuickItem* p = item.parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QPointF inContent =
            item.mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
        const qreal top = p->property("contentY").toReal();
        if (inContent.y() < top || inContent.y() + item.height() > top + p->height())
            p->setProperty("contentY",
                           qMax(0.0, inContent.y() + item.height() / 2 - p->height() / 2));
        Settle();
        break;
    }
    ClickWindow(item.mapToScene(QPointF(item.width() / 2, item.height() / 2)));
}

void ShellDriver::Click(const QString& path) {
    platform::UiElement& element =
        script::UiTarget(engine(), path, &platform::UiElement::button, "button");
    ClickItem(ItemAt(path, element));
}

void ShellDriver::Toggle(const QString& path, bool on) {
    platform::UiElement& element =
        script::UiTarget(engine(), path, &platform::UiElement::toggle, "toggle");
    QQuickItem& item = ItemAt(path, element);
    if (element.toggle()->isOn() != on)
        ClickItem(item);
}

void ShellDriver::Choose(const QString& path, int index) {
    platform::UiElement& element =
        script::UiTarget(engine(), path, &platform::UiElement::dropdown, "dropdown");
    const auto count = element.dropdown()->options().size();
    if (index >= count)
        throw script::ScriptError(QStringLiteral("the dropdown at %1 has no entry %2 (it has %3)")
                                      .arg(path)
                                      .arg(index)
                                      .arg(count));
    QQuickItem& combo = ItemAt(path, element);
    ClickItem(combo);
    QObject* popup = combo.property("popup").value<QObject*>();
    if (popup)
        AwaitPopup(shell_.window(), popup, true);
    auto* list = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    QQuickItem* entry = nullptr;
    if (list) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry),
                                  Q_ARG(int, index));
    }
    if (!entry)
        throw script::ScriptError(QStringLiteral("the list of %1 did not open").arg(path));
    ClickWindow(entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)));
    AwaitPopup(shell_.window(), popup, false);
}

void ShellDriver::Type(const QString& path, const QString& text) {
    platform::UiElement& element =
        script::UiTarget(engine(), path, &platform::UiElement::inputField, "input field");
    ClickItem(ItemAt(path, element));
    QQuickWindow* window = shell_.window();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(window, Qt::Key_Delete);
        return;
    }
    // A commit replaces the selection, as an input method or a paste does.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    if (QObject* focus = window->focusObject())
        QCoreApplication::sendEvent(focus, &commit);
}

// The list's view moves as a drag would leave it: its content and the model stay where they
// are, and the rows coming into view get their items at the next sync.
void ShellDriver::Scroll(const QString& path, double dy) {
    platform::UiElement& element =
        script::UiTarget(engine(), path, &platform::UiElement::scrollView, "scrolling list");
    QQuickItem* view = shell_.uiMirror().ItemFor(element.scrollView()->viewport().get());
    if (!view || !view->isVisible())
        throw script::ScriptError(QStringLiteral("%1 is not on the screen").arg(path));
    const qreal most = qMax(0.0, view->property("contentHeight").toReal() - view->height());
    view->setProperty("contentY", qBound(0.0, view->property("contentY").toReal() + dy, most));
}

void ShellDriver::Touch(platform::Node& face) {
    const platform::Camera* camera = engine().scene().mainCamera();
    if (!camera)
        throw script::ScriptError(QStringLiteral("the screen has no camera"));
    const QVector3D pixel = camera->WorldToScreenPoint(face.worldPosition());
    Tap(QPointF(pixel.x(), pixel.y()));
}

void ShellDriver::Tap(const QPointF& pixel) {
    ClickWindow(QPointF(pixel.x(), shell_.window()->height() - pixel.y()));
}

void ShellDriver::Resize(const QSize& pixels) {
    QQuickWindow* window = shell_.window();
    window->resize(pixels);
    // The window system answers with the new size; a frame then lays out to it.
    QElapsedTimer waited;
    waited.start();
    while (window->size() != pixels && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window->size() != pixels)
        throw script::ScriptError(QStringLiteral("the window did not take the size %1x%2")
                                      .arg(pixels.width())
                                      .arg(pixels.height()));
}

void ShellDriver::Screenshot(const QString& file) {
    if (!shell_.SaveScreenshot(file))
        throw script::ScriptError(QStringLiteral("cannot write %1").arg(file));
}

void ShellDriver::RunFrame(double dt) {
    // A screen just switched to runs its first frame at once, as the window's timer has it.
    if (pace_ == Pace::Tick && engine().screenFrames() > 0)
        AwaitTick();
    shell_.RunFrame(float(dt));
    Settle();
}

// As the window's timer is due: one interval after it was last due, or one interval from
// now when that has passed. The window draws and swaps in the meantime.
void ShellDriver::AwaitTick() {
    constexpr qint64 interval = qint64(Shell::kTickMs) * 1000000;
    const qint64 wait = dueNs_ - sinceStart_.nsecsElapsed();
    if (wait > 0) {
        QEventLoop loop;
        QTimer::singleShot(int((wait + 999999) / 1000000), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    dueNs_ += interval;
    if (const qint64 now = sinceStart_.nsecsElapsed(); dueNs_ < now)
        dueNs_ = now + interval;
}
