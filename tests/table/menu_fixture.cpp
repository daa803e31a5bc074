/*
 * Runs the real engine on a temporary folder and gives the menu tests helpers to act on a screen
 * and read it back. Actions are posted to the engine and carried out within one frame; the readers
 * look at the current screen directly. The deck helpers work on the same folder that the engine's
 * services use. ExecParameters outlives each test, so SetUp resets it.
 */
#include "menu_fixture.h"

#include "deckfile/exec_parameters.h"
#include "menu/deck_row.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/input_field.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/ui.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using platform::UiElement;

// The behaviours are registered here, before a test can load a screen. Whether the temporary
// folder exists is checked in SetUp, because fatal assertions cannot be used in a constructor.
MenuFixture::MenuFixture()
    : services_(root_.path() + QStringLiteral("/data"), 1),
      engine_(services_, QStringLiteral(SOLOTABLE_TEST_ASSETS)) {
    RegisterTableBehaviours(engine_.behaviours());
}

void MenuFixture::SetUp() {
    ASSERT_TRUE(root_.isValid());
    ResetExecParameters();
}

// These values are static: one left out here would carry over into the next test of the same run.
void MenuFixture::ResetExecParameters() {
    ExecParameters::shieldNum = 0;
    ExecParameters::handNum = 0;
    ExecParameters::deckFile.clear();
    ExecParameters::star = false;
    ExecParameters::pulse = false;
    ExecParameters::deckFolder.clear();
    ExecParameters::manaLimit = 0;
    ExecParameters::creautureLimit = 0;
    ExecParameters::seed.reset();
}

QString MenuFixture::DeckPath(const QString& name) const {
    return DeckFolder() + u'/' + name + QStringLiteral(".txt");
}

// Replaces a deck of the same name. The file is not opened in text mode, so line ends reach the
// disk as given.
void MenuFixture::WriteDeck(const QString& name, const QByteArray& bytes) const {
    ASSERT_TRUE(QDir().mkpath(DeckFolder()));
    QFile file(DeckPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray MenuFixture::ReadDeck(const QString& name) const {
    QFile file(DeckPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds paths only, so a change inside a file does not show. Sorting is needed because the
// iterator promises no order.
QStringList MenuFixture::Tree() const {
    QStringList paths;
    const QDir root(root_.path());
    QDirIterator it(root_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << root.relativeFilePath(it.next());
    paths.sort();
    return paths;
}

void MenuFixture::Open(int screen) {
    engine_.LoadScreen(screen);
    engine_.Frame(FrameTime);
}

// The clock moves before the frame and by the same step, so both agree on the time passed.
void MenuFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        services_.AdvanceClock(dt);
        engine_.Frame(dt);
    }
}

// The posted lambda refers to locals of this call, so it has to run in the frame below, before
// they go out of scope.
bool MenuFixture::Act(std::function<bool()> action) {
    bool acted = false;
    engine_.Post([&] { acted = action(); });
    Frames(1);
    return acted;
}

// False means no such element, no button on it, or a press that the button turned down. The
// element is looked up inside the action, when the frame runs it.
bool MenuFixture::Press(const QString& path) {
    return Act([=, this] {
        UiElement* element = Find(path);
        return element && element->button() && element->button()->Press();
    });
}

bool MenuFixture::Type(const QString& path, const QString& text) {
    return Act([=, this] {
        UiElement* element = Find(path);
        return element && element->inputField() && element->inputField()->UserEdit(text);
    });
}

bool MenuFixture::Choose(const QString& path, int index) {
    return Act([=, this] {
        UiElement* element = Find(path);
        return element && element->dropdown() && element->dropdown()->UserChoose(index);
    });
}

bool MenuFixture::SetToggle(const QString& path, bool on) {
    return Act([=, this] {
        UiElement* element = Find(path);
        return element && element->toggle() && element->toggle()->UserSet(on);
    });
}

UiElement* MenuFixture::Find(const QString& path) const {
    return engine_.screen() ? engine_.ui().Find(path) : nullptr;
}

// A missing element gives a marker with its path, so it cannot pass for an empty text. The field
// and the dropdown are asked before the plain text.
QString MenuFixture::TextAt(const QString& path) const {
    const UiElement* element = Find(path);
    if (!element)
        return QStringLiteral("<no element %1>").arg(path);
    if (element->inputField())
        return element->inputField()->text();
    if (element->dropdown())
        return element->dropdown()->shownText();
    return element->text() ? element->text()->text() : QString();
}

bool MenuFixture::IsOn(const QString& path) const {
    const UiElement* element = Find(path);
    return element && element->toggle() && element->toggle()->isOn();
}

// False also covers an element that does not exist.
bool MenuFixture::Shown(const QString& path) const {
    const UiElement* element = Find(path);
    return element && element->activeInHierarchy();
}

QStringList MenuFixture::Options() const {
    const UiElement* element = Find(QStringLiteral("deck"));
    return element && element->dropdown() ? element->dropdown()->options() : QStringList();
}

// -1 stands for a missing dropdown, so it differs from the first entry, 0.
int MenuFixture::Chosen() const {
    const UiElement* element = Find(QStringLiteral("deck"));
    return element && element->dropdown() ? element->dropdown()->value() : -1;
}

// Writes each live row as one line, in list order. "hd:X,0,Y,0,,0,1" is X with mask 0, Y with mask
// 0, an unnamed third face with mask 0, and a count of 1.
QStringList MenuFixture::Rows() const {
    QStringList rows;
    UiElement* content = Find(QStringLiteral("DeckList/Viewport/Content"));
    for (int i = 0; content && i < content->childCount(); ++i) {
        UiElement& row = *content->child(i);
        if (!DeckRow::IsLive(row))
            continue;
        QStringList fields;
        if (DeckRow::KindOf(row) == DeckRow::Kind::Card)
            fields << QStringLiteral("card:") + DeckRow::Name(row)
                   << QString::number(DeckRow::ColorMask(row));
        for (int face = 1; face <= DeckRow::FaceSlots; ++face)
            if (UiElement* slot = DeckRow::Face(row, face))
                fields << (face == 1 ? QStringLiteral("hd:") : QString()) + DeckRow::Name(*slot)
                       << QString::number(DeckRow::ColorMask(*slot));
        // The count is added as the text it holds, so an unreadable one can be compared too.
        rows << fields.join(u',') + u',' + DeckRow::Count(row);
    }
    return rows;
}
