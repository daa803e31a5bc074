#include "journal/journal_behaviours.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "script/headless_driver.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace script {
namespace {

struct FormFactor {
    const char* name;
    QSize size;
    float dpi;
    // Least height of a hand card (mm), share of it in view, least side of a shield and of
    // the top card of a creature pile (mm; 0 where no least size is asked).
    double handMm;
    double handVisible;
    double shieldMm;
    double creatureMm;
    // Least side of the deck's, the graveyard's and the hyperdimension zone's top card and of
    // every mana card (mm; 0 where the table is not laid out for a small screen of its own).
    double sideMm;
    double manaMm;
};

const FormFactor kFormFactors[] = {
    {"PhoneLandscape", {2340, 1080}, 400, 9, 2.0 / 3, 5, 6, 4, 3.5},
    {"PhonePortrait", {1080, 2340}, 400, 6, 0.4, 5, 0, 0, 0},
    {"Tablet", {2048, 1536}, 264, 9, 2.0 / 3, 5, 6, 4, 3.5},
    {"Laptop", {1280, 720}, 96, 9, 2.0 / 3, 5, 6, 0, 0},
    {"Desktop", {1920, 1080}, 96, 9, 2.0 / 3, 5, 6, 0, 0},
    {"Small", {854, 480}, 160, 9, 2.0 / 3, 4, 0, 0, 0},
};

constexpr double kMmPerInch = 25.4;

QRectF RectOf(const QJsonValue& value) {
    const QJsonArray r = value.toArray();
    return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
}

// A script played headless at one window size and density, from the menu, with the busy
// deck in the data folder, as solotable-script plays it (the journal too); the dump its last
// dump wrote.
QJsonObject Play(const FormFactor& form, const QString& text,
                 const std::function<void(platform::Engine&, HeadlessDriver&)>& after = {}) {
    QTemporaryDir data;
    QDir(data.path()).mkpath("Deck");
    QFile::copy(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy.decks/busy.txt"),
                data.filePath("Deck/busy.txt"));
    platform::HeadlessServices services(data.path(), 5);
    platform::Engine engine(services, SOLOTABLE_TEST_ASSETS);
    RegisterTableBehaviours(engine.behaviours());
    RegisterJournalBehaviours(engine.behaviours());
    HeadlessDriver driver(engine, services);
    engine.SetViewport(form.size);
    engine.SetDpi(form.dpi);
    engine.LoadScreen(0);
    driver.RunFrame(ScriptRunner::kFrameSeconds);
    QJsonObject dump;
    ScriptRunner runner(driver);
    runner.SetStandardOutput(
        [&](const QByteArray& json) { dump = QJsonDocument::fromJson(json).object(); });
    runner.Run(ScriptParser::Parse(text));
    if (after)
        after(engine, driver);
    return dump;
}

// The busiest table of the layout scenario.
QJsonObject BusyTable(const FormFactor& form) {
    QFile script(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return Play(form, QString::fromUtf8(script.readAll()));
}

QJsonArray EveryCard(const QJsonObject& table) {
    QJsonArray cards;
    const auto add = [&](const QJsonArray& list) {
        for (const QJsonValue& card : list)
            cards.append(card);
    };
    for (const char* zone : {"deck", "hand", "mana", "graveyard", "hyperdimension"})
        add(table[zone].toArray());
    for (const QJsonValue& pile : table["creatures"].toArray())
        add(pile.toObject()["cards"].toArray());
    for (const QJsonValue& shield : table["shields"].toArray())
        add(shield.toObject()["cards"].toArray());
    const QJsonObject forbidden = table["forbidden"].toObject();
    const QJsonObject pulse = forbidden["pulse"].toObject();
    const QJsonObject star = forbidden["star"].toObject();
    cards.append(pulse["main"]);
    add(pulse["seal"].toArray());
    add(star["main"].toArray());
    add(star["seal"].toArray());
    return cards;
}

class FormFactorTest : public ::testing::TestWithParam<FormFactor> {};

TEST_P(FormFactorTest, ButtonsAndTextsHaveTheirPhysicalSizeAndCardsLieClearOfThem) {
    const FormFactor& form = GetParam();
    const QJsonObject dump = BusyTable(form);
    ASSERT_EQ(dump["screen"].toInt(), 2);
    const QJsonObject table = dump["table"].toObject();
    const double dp = form.dpi / 160.0;
    const QRectF window(QPointF(0, 0), QSizeF(form.size));
    QList<QRectF> drawn;
    int buttons = 0;
    for (const QJsonValue& value : dump["elements"].toArray()) {
        const QJsonObject element = value.toObject();
        if (!element["shown"].toBool())
            continue;
        const QString path = element["path"].toString();
        const QRectF rect = RectOf(element["rect"]);
        const QJsonArray type = element["type"].toArray();
        if (type.contains("Button")) {
            ++buttons;
            EXPECT_GE(rect.width() / dp, 44 - 1e-3) << path.toStdString();
            EXPECT_GE(rect.height() / dp, 44 - 1e-3) << path.toStdString();
            EXPECT_TRUE(window.contains(rect)) << path.toStdString();
            EXPECT_FALSE(element["covered"].toBool()) << path.toStdString();
        }
        if (type.contains("Button") || type.contains("Image"))
            drawn << rect;
        if (element.contains("fontPx") && !element["text"].toString().isEmpty()) {
            EXPECT_GE(element["fontPx"].toDouble() / dp, 12 - 1e-3) << path.toStdString();
        }
    }
    EXPECT_GE(buttons, 26);
    const QJsonArray cards = EveryCard(table);
    EXPECT_EQ(cards.size(), 70);
    for (const QJsonValue& value : cards) {
        const QJsonObject card = value.toObject();
        const QRectF screen = RectOf(card["screen"]);
        const std::string name = card["name"].toString().toStdString();
        ASSERT_FALSE(screen.isEmpty()) << name;
        EXPECT_TRUE(window.contains(screen)) << name;
        for (const QRectF& rect : drawn)
            EXPECT_FALSE(rect.intersects(screen)) << name;
    }
}

// While a dialog is open its covers block the two button groups: every button of a group
// has to lie under its cover, and none may reach into the hand's strip.
TEST_P(FormFactorTest, CoversHoldTheirWholeButtonGroup) {
    const QJsonObject dump = BusyTable(GetParam());
    QHash<QString, QRectF> rects;
    for (const QJsonValue& value : dump["elements"].toArray())
        rects.insert(value.toObject()["path"].toString(), RectOf(value.toObject()["rect"]));
    const QRectF hand = rects.value("HandView");
    ASSERT_FALSE(hand.isEmpty());
    int grouped = 0;
    for (auto it = rects.begin(); it != rects.end(); ++it) {
        const QString& path = it.key();
        const QString group = path.section(u'/', 0, 0);
        if (path.count(u'/') != 1 || (group != "OtherButton" && group != "MoveButton"))
            continue;
        ++grouped;
        const QRectF cover = rects.value(group == "OtherButton" ? "OtherCover" : "MoveCover");
        EXPECT_TRUE(cover.adjusted(-0.01, -0.01, 0.01, 0.01).contains(it.value()))
            << path.toStdString();
        EXPECT_FALSE(hand.intersects(it.value())) << path.toStdString();
    }
    EXPECT_EQ(grouped, 23);
}

TEST_P(FormFactorTest, HandCardsShieldsAndCreaturesHaveTheirPhysicalSize) {
    const FormFactor& form = GetParam();
    const QJsonObject table = BusyTable(form)["table"].toObject();
    const double pxPerMm = form.dpi / kMmPerInch;
    const QJsonArray hand = table["hand"].toArray();
    ASSERT_EQ(hand.size(), 10);
    for (const QJsonValue& value : hand) {
        const QJsonObject card = value.toObject();
        const std::string name = card["name"].toString().toStdString();
        EXPECT_GE(RectOf(card["screen"]).height() / pxPerMm, form.handMm) << name;
        EXPECT_GE(card["visible"].toDouble(), form.handVisible - 0.01) << name;
    }
    for (const QJsonValue& value : table["shields"].toArray()) {
        const QJsonObject shield = value.toObject();
        const QRectF screen = RectOf(shield["cards"].toArray().last().toObject()["screen"]);
        EXPECT_GE(std::min(screen.width(), screen.height()) / pxPerMm, form.shieldMm)
            << shield["name"].toString().toStdString();
    }
    // The top card of a pile is its last; a tapped pile shows its short side foreshortened.
    const QJsonArray creatures = table["creatures"].toArray();
    ASSERT_EQ(creatures.size(), 7);
    for (const QJsonValue& value : creatures) {
        const QJsonObject top = value.toObject()["cards"].toArray().last().toObject();
        const QRectF screen = RectOf(top["screen"]);
        EXPECT_GE(std::min(screen.width(), screen.height()) / pxPerMm, form.creatureMm)
            << top["name"].toString().toStdString();
    }
}

// Every label of the table (the cards' names, the shield numbers, the forbidden layouts'
// names, the zones' captions, the seed) stays on the screen, off every other label and off
// every button.
TEST_P(FormFactorTest, LabelsStayOnTheScreenAndOffEachOtherAndTheButtons) {
    const FormFactor& form = GetParam();
    const QJsonObject dump = BusyTable(form);
    const QJsonObject table = dump["table"].toObject();
    const QRectF window(QPointF(0, 0), QSizeF(form.size));
    QList<std::pair<QString, QRectF>> labels;
    int selected = 0;
    int names = 0;
    for (const QJsonValue& value : EveryCard(table)) {
        const QJsonObject card = value.toObject();
        const QJsonObject label = card["label"].toObject();
        if (!label["shown"].toBool())
            continue;
        ++names;
        const QRectF rect = RectOf(label["rect"]);
        labels.append({card["name"].toString(), rect});
        if (card["selected"].toBool())
            ++selected;
        else
            EXPECT_LE(rect.width(), RectOf(card["screen"]).width() + 0.5)
                << card["name"].toString().toStdString();
    }
    int forbidden = 0;
    QList<std::pair<QString, QRectF>> buttons;
    for (const QJsonValue& value : dump["elements"].toArray()) {
        const QJsonObject element = value.toObject();
        const QString path = element["path"].toString();
        if (!element["shown"].toBool())
            continue;
        if (element["type"].toArray().contains("Button"))
            buttons.append({path, RectOf(element["rect"])});
        const bool other = path.startsWith("Canvas/Forbidden/") || path.startsWith("ShieldNum/") ||
                           path.startsWith("Captions/") || path == "Seed";
        if (!other || element["text"].toString().isEmpty())
            continue;
        forbidden += path.startsWith("Canvas/Forbidden/");
        labels.append({path + " " + element["text"].toString(), RectOf(element["rect"])});
    }
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const auto& [name, rect] = labels[i];
        EXPECT_TRUE(window.contains(rect)) << name.toStdString();
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_FALSE(labels[j].second.intersects(rect))
                << name.toStdString() << " over " << labels[j].first.toStdString();
        for (const auto& [path, button] : buttons)
            EXPECT_FALSE(button.intersects(rect))
                << name.toStdString() << " under " << path.toStdString();
    }
    // Not passed by hiding them all: names of cards seen large enough, five shield numbers,
    // six captions and most of the forbidden layouts' six names.
    EXPECT_GE(names, 5);
    EXPECT_GE(forbidden, 4);
    EXPECT_GE(labels.size(), names + forbidden + 11);
    // The selected hand card's label is shown.
    EXPECT_EQ(selected, 1);
}

// An open dialog or panel draws over the seed's text wherever it reaches it: the card list
// does at every landscape size, where it spans the left of the screen.
TEST_P(FormFactorTest, DialogsDrawOverTheSeed) {
    const FormFactor& form = GetParam();
    QFile file(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    const std::pair<const char*, const char*> dialogs[] = {
        {"CardTable", "click OtherButton/DisplayDeck"},
        {"Combine", "click OtherButton/CombineCard"},
        {"Overlay", "click MoveButton/OverlayC"},
        {"Special", "click OtherButton/OpenSpecial"},
        {"LogPanel", "click Log"}};
    for (const auto& [dialog, open] : dialogs) {
        SCOPED_TRACE(dialog);
        const QJsonObject dump = Play(form, script + QString::fromLatin1(open) + "\ndump\n");
        QHash<QString, QJsonObject> elements;
        for (const QJsonValue& value : dump["elements"].toArray())
            elements.insert(value.toObject()["path"].toString(), value.toObject());
        const QJsonObject seed = elements.value("Seed");
        ASSERT_FALSE(seed["text"].toString().isEmpty());
        ASSERT_TRUE(elements.value(dialog)["shown"].toBool());
        const bool over =
            RectOf(elements.value(dialog)["rect"]).contains(RectOf(seed["rect"]).center());
        EXPECT_EQ(seed["covered"].toBool(), over);
        if (std::string(dialog) == "CardTable" && form.size.width() > form.size.height()) {
            EXPECT_TRUE(over);
        }
    }
}

// The busy table with a card in the graveyard too, so that every zone shows a top card.
QJsonObject BusyTableWithGraveyard(const FormFactor& form) {
    QFile script(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return Play(form, QString::fromUtf8(script.readAll()) +
                          QStringLiteral("click OtherButton/Top2Graveyard\nwait 0.5\ndump\n"));
}

double GapBetween(const QRectF& a, const QRectF& b) {
    return std::max({0.0, a.left() - b.right(), b.left() - a.right(), a.top() - b.bottom(),
                     b.top() - a.bottom()});
}

// On a small screen the deck, the graveyard and the hyperdimension zone stay large enough
// to read and touch, mana cards too, and the forbidden layouts keep all their names.
TEST_P(FormFactorTest, SideZonesManaAndForbiddenNamesAreSeenOnSmallScreens) {
    const FormFactor& form = GetParam();
    if (form.sideMm == 0)
        GTEST_SKIP() << "laid out for a large screen";
    const QJsonObject dump = BusyTableWithGraveyard(form);
    const QJsonObject table = dump["table"].toObject();
    const double pxPerMm = form.dpi / kMmPerInch;
    const auto least = [](const QJsonObject& card) {
        const QRectF screen = RectOf(card["screen"]);
        return std::min(screen.width(), screen.height());
    };
    for (const char* zone : {"deck", "graveyard", "hyperdimension"}) {
        const QJsonArray cards = table[zone].toArray();
        ASSERT_FALSE(cards.isEmpty()) << zone;
        const QJsonObject top = cards.last().toObject();
        EXPECT_GE(least(top) / pxPerMm, form.sideMm) << zone;
        // A face-up card's own name label lies over its middle.
        EXPECT_GE(top["visible"].toDouble(), std::string(zone) == "deck" ? 0.9 : 0.5) << zone;
    }
    for (const QJsonValue& value : table["mana"].toArray())
        EXPECT_GE(least(value.toObject()) / pxPerMm, form.manaMm)
            << value.toObject()["name"].toString().toStdString();
    int forbidden = 0;
    for (const QJsonValue& value : dump["elements"].toArray()) {
        const QJsonObject element = value.toObject();
        forbidden += element["path"].toString().startsWith("Canvas/Forbidden/") &&
                     element["shown"].toBool() && !element["text"].toString().isEmpty();
    }
    EXPECT_EQ(forbidden, 6);
}

// The multi-face cards lie side by side in the hyperdimension zone, face up and in view: at
// most a name label (its own, or the wider one of the selected card beside it) lies over
// the middle of one. A card turned to its second face is seen as one showing its first is.
TEST_P(FormFactorTest, MultiFaceCardsAreSeenInTheHyperdimensionZone) {
    QFile script(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QJsonObject dump =
        Play(GetParam(), QString::fromUtf8(script.readAll()) +
                             QStringLiteral("wait 0.5\ntouch hyperdimension/2\n"
                                            "touch hyperdimension/2\nwait 0.5\ndump\n"));
    const QJsonArray cards = dump["table"]["hyperdimension"].toArray();
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards[2].toObject()["faceNum"].toInt(), 1);
    for (const QJsonValue& value : cards) {
        const QJsonObject card = value.toObject();
        const std::string name = card["name"].toString().toStdString();
        ASSERT_TRUE(card.contains("faces")) << name;
        EXPECT_GE(card["visible"].toDouble(), 0.5 - 0.01) << name;
    }
}

// Each zone's caption lies on none of its own cards; on the screens laid out for small ones
// it stands next to them and on no other zone's cards either.
TEST_P(FormFactorTest, CaptionsStandBesideTheirOwnZone) {
    const FormFactor& form = GetParam();
    const QJsonObject dump = BusyTableWithGraveyard(form);
    const QJsonObject table = dump["table"].toObject();
    QHash<QString, QList<QRectF>> zones;
    for (const char* zone : {"deck", "hand", "mana", "graveyard", "hyperdimension"})
        for (const QJsonValue& card : table[zone].toArray())
            zones[zone] << RectOf(card.toObject()["screen"]);
    for (const QJsonValue& shield : table["shields"].toArray())
        for (const QJsonValue& card : shield.toObject()["cards"].toArray())
            zones["shields"] << RectOf(card.toObject()["screen"]);
    for (const QJsonValue& pile : table["creatures"].toArray())
        for (const QJsonValue& card : pile.toObject()["cards"].toArray())
            zones["creatures"] << RectOf(card.toObject()["screen"]);
    const QHash<QString, QString> owner{
        {"Captions/Deck", "deck"},      {"Captions/Graveyard", "graveyard"},
        {"Captions/Hand", "hand"},      {"Captions/Mana", "mana"},
        {"Captions/Shield", "shields"}, {"Captions/Hyperdimension", "hyperdimension"}};
    int captions = 0;
    for (const QJsonValue& value : dump["elements"].toArray()) {
        const QJsonObject element = value.toObject();
        const QString path = element["path"].toString();
        if (!owner.contains(path) || !element["shown"].toBool())
            continue;
        ++captions;
        const QRectF caption = RectOf(element["rect"]);
        QRectF own;
        for (const QRectF& card : zones.value(owner[path])) {
            own |= card;
            EXPECT_FALSE(card.intersects(caption)) << path.toStdString() << " on its own cards";
        }
        ASSERT_FALSE(own.isEmpty()) << path.toStdString();
        if (form.sideMm == 0)
            continue;
        EXPECT_LE(GapBetween(caption, own), 1.5 * caption.height()) << path.toStdString();
        for (auto it = zones.begin(); it != zones.end(); ++it) {
            if (it.key() == owner[path])
                continue;
            for (const QRectF& card : it.value())
                EXPECT_FALSE(card.intersects(caption))
                    << path.toStdString() << " on " << it.key().toStdString();
        }
    }
    EXPECT_EQ(captions, 6);
}

// The selected card's glow is a millimetre wide on every side however small the card is drawn,
// and only the selected card shows one.
TEST_P(FormFactorTest, TheSelectedCardShowsAFrameAMillimetreWide) {
    const FormFactor& form = GetParam();
    const double pxPerMm = form.dpi / kMmPerInch;
    int framed = 0;
    for (const QJsonValue& value : EveryCard(BusyTable(form)["table"].toObject())) {
        const QJsonObject card = value.toObject();
        const double frame = card["frame"].toDouble();
        if (!card["selected"].toBool()) {
            EXPECT_EQ(frame, 0) << card["name"].toString().toStdString();
            continue;
        }
        ++framed;
        EXPECT_GE(frame / pxPerMm, 1.0) << card["name"].toString().toStdString();
    }
    EXPECT_EQ(framed, 1);
}

// A table that stands still changes nothing in the 2D layer from frame to frame (the labels
// and captions are placed again every frame, but set only where they move), so the window
// has nothing to draw again.
TEST_P(FormFactorTest, AStillTableLeavesTheUiAsItIs) {
    QFile file(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Play(GetParam(), QString::fromUtf8(file.readAll()),
         [](platform::Engine& engine, HeadlessDriver& driver) {
             driver.RunFrame(ScriptRunner::kFrameSeconds);
             const quint64 before = engine.ui().version();
             for (int i = 0; i < 3; ++i)
                 driver.RunFrame(ScriptRunner::kFrameSeconds);
             EXPECT_EQ(engine.ui().version(), before);
         });
}

// The boards moved nearer or farther than the camera's own fit never sink under the felt,
// which would hide their cards.
TEST_P(FormFactorTest, EveryCardLiesAboveTheFelt) {
    QFile file(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    float felt = 0;
    const QJsonObject dump = Play(GetParam(), QString::fromUtf8(file.readAll()),
                                  [&](platform::Engine& engine, HeadlessDriver&) {
                                      const platform::Node* table =
                                          engine.scene().Find(QStringLiteral("Table"));
                                      ASSERT_TRUE(table);
                                      felt = table->worldPosition().y();
                                  });
    for (const QJsonValue& value : EveryCard(dump["table"].toObject())) {
        const QJsonObject card = value.toObject();
        EXPECT_GT(card["world"].toArray()[1].toDouble(), felt + 0.01)
            << card["name"].toString().toStdString();
    }
}

// A window that changes shape (a rotation, a split screen) lays the table out as one that
// started in that shape: the boards, the camera, the hand and the labels stand alike.
TEST_P(FormFactorTest, AResizedTableStandsAsOneStartedAtThatSize) {
    const FormFactor& form = GetParam();
    QFile file(QStringLiteral(SOLOTABLE_TEST_LAYOUT "/busy_table.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // Turned over, or (a desktop window) made the other common size.
    const QSize turned = form.dpi == 96
                             ? (form.size.width() == 1280 ? QSize(1920, 1080) : QSize(1280, 720))
                             : form.size.transposed();
    {
        const QSize other = turned;
        FormFactor fresh = form;
        fresh.size = other;
        const QJsonArray started = EveryCard(Play(fresh, script)["table"].toObject());
        const QJsonArray resized =
            EveryCard(Play(form, script + QStringLiteral("resize %1x%2\nframe 3\ndump\n")
                                              .arg(other.width())
                                              .arg(other.height()))["table"]
                          .toObject());
        ASSERT_EQ(started.size(), resized.size());
        for (qsizetype i = 0; i < started.size(); ++i) {
            const QJsonObject a = started[i].toObject();
            const QJsonObject b = resized[i].toObject();
            const std::string name = a["name"].toString().toStdString();
            const QRectF screenA = RectOf(a["screen"]), screenB = RectOf(b["screen"]);
            EXPECT_NEAR(screenA.x(), screenB.x(), 1) << name;
            EXPECT_NEAR(screenA.y(), screenB.y(), 1) << name;
            EXPECT_NEAR(screenA.width(), screenB.width(), 1) << name;
            // A label on the edge of touching another may show in one and wait in the
            // other (the fits settle to a hundredth of a pixel); one shown in both stands alike.
            const QJsonObject labelA = a["label"].toObject(), labelB = b["label"].toObject();
            if (labelA["shown"].toBool() && labelB["shown"].toBool()) {
                EXPECT_NEAR(RectOf(labelA["rect"]).x(), RectOf(labelB["rect"]).x(), 1) << name;
                EXPECT_NEAR(RectOf(labelA["rect"]).y(), RectOf(labelB["rect"]).y(), 1) << name;
            }
        }
    }
}

// The menu and the deck editor (with a deck of rows) at this window: every control at least
// 44 dp both ways, inside the window and uncovered, every text at least 12 dp, and no two
// controls or texts over each other (a list's rows count where the list shows them).
TEST_P(FormFactorTest, MenuAndEditorControlsHaveTheirPhysicalSizeAndStayApart) {
    const FormFactor& form = GetParam();
    const double dp = form.dpi / 160.0;
    const QRectF window(QPointF(0, 0), QSizeF(form.size));
    const QStringList controls{"Button", "Toggle", "Dropdown", "InputField"};
    for (const char* script : {"dump\n", "click Settings/Edit\ndump\n"}) {
        SCOPED_TRACE(script);
        const QJsonObject dump = Play(form, QString::fromLatin1(script));
        ASSERT_TRUE(dump.contains("elements"));
        QList<QRectF> lists;
        QList<std::pair<QString, QRectF>> placed;
        int shownControls = 0;
        for (const QJsonValue& value : dump["elements"].toArray()) {
            const QJsonObject element = value.toObject();
            if (!element["shown"].toBool())
                continue;
            const QString path = element["path"].toString();
            const QRectF rect = RectOf(element["rect"]);
            const QJsonArray type = element["type"].toArray();
            if (type.contains("ScrollView"))
                lists << rect;
            // A row scrolled out of its list is not on the screen; one in view lies inside
            // the list across.
            if (path.contains("/Viewport/")) {
                const QRectF row = rect.normalized();
                const auto list = std::find_if(lists.begin(), lists.end(), [&](const QRectF& l) {
                    return row.top() >= l.top() - 0.01 && row.bottom() <= l.bottom() + 0.01;
                });
                if (list == lists.end())
                    continue;
                EXPECT_TRUE(list->adjusted(-0.01, -0.01, 0.01, 0.01).contains(row))
                    << path.toStdString();
            }
            const bool control =
                std::any_of(controls.begin(), controls.end(),
                            [&](const QString& kind) { return type.contains(kind); });
            const bool text = type.contains("Text") && !element["text"].toString().isEmpty();
            if (control) {
                ++shownControls;
                EXPECT_GE(rect.width() / dp, 44 - 1e-3) << path.toStdString();
                EXPECT_GE(rect.height() / dp, 44 - 1e-3) << path.toStdString();
                EXPECT_TRUE(window.contains(rect)) << path.toStdString();
                EXPECT_FALSE(element["covered"].toBool()) << path.toStdString();
            }
            if (text) {
                EXPECT_GE(element["fontPx"].toDouble() / dp, 12 - 1e-3) << path.toStdString();
            }
            if (!control && !text)
                continue;
            for (const auto& [other, otherRect] : placed) {
                if (path.startsWith(other + "/"))
                    continue;
                EXPECT_FALSE(otherRect.adjusted(0.01, 0.01, -0.01, -0.01).intersects(rect))
                    << path.toStdString() << " over " << other.toStdString();
            }
            placed.append({path, rect});
        }
        EXPECT_GE(shownControls, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FormFactorTest, ::testing::ValuesIn(kFormFactors),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace script
