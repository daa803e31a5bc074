/*
 * Drives the real window with a megabyte of text from two directions, a card name read from a deck
 * file and a text typed into an input field. Each test opens the window through the fixture and
 * lets Run play a short script on a ShellDriver. It then compares the model's strings with the
 * text properties of the Qt Quick items.
 */
#include "cards/card.h"
#include "deckfile/exec_parameters.h"
#include "cards/function_instance.h"
#include "platform/input_field.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"
#include "zones/hand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {

// Texts far longer than any label shows, in the real window: they are kept whole in the
// model and laid out only as a bounded prefix, and a paste past the text window's bound is
// refused before the window takes it.
class LongTextTest : public WindowFixture {
protected:
    void SetUp() override {
        // These values are static and outlive a test, so they are reset here, or one test's deck
        // and counts would carry into the next in the same process.
        WindowFixture::SetUp();
        ExecParameters::deckFile.clear();
        ExecParameters::deckFolder.clear();
        ExecParameters::handNum = 0;
        ExecParameters::shieldNum = 0;
    }

    void WriteDeck(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(dataDir_.path() + "/Deck"));
        QFile file(dataDir_.path() + "/Deck/long.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A short or failed write returns another count and fails here. The file is flushed and
        // closed when it goes out of scope, before the caller opens the window.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void Run(ShellDriver& driver, const char* script) {
        script::ScriptRunner runner(driver);
        runner.SetStandardOutput([](const QByteArray&) {});
        runner.Run(script::ScriptParser::Parse(QString::fromUtf8(script)));
    }

    // The longest text any item of the window holds.
    static qsizetype LongestText(QQuickItem* item) {
        // An item without a text property yields an invalid variant, which reads as an empty
        // string and counts as 0, so the walk needs no type checks.
        qsizetype longest = item->property("text").toString().size();
        for (QQuickItem* child : item->childItems())
            longest = std::max(longest, LongestText(child));
        return longest;
    }
};

TEST_F(LongTextTest, AMegabyteNameIsDealtWholeAndShownAsAPrefix) {
    // 1 << 20 is 1,048,576 ASCII letters, one byte each, so the byte count can be compared with
    // the length of the dealt card's name.
    const QByteArray name(1 << 20, 'N');
    WriteDeck("False\nFalse\n" + name + ",8,40\n");
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    ShellDriver driver(*shell_, *services_);
    QElapsedTimer clock;
    clock.start();
    Run(driver, "click OK\nframe 2\n");
    // The time is only printed; no limit is asserted on it.
    std::printf("a 1 MB name to the dealt table: %lld ms\n",
                static_cast<long long>(clock.elapsed()));
    ASSERT_EQ(engine_->screenIndex(), 2);
    ASSERT_EQ(FunctionInstance::hand->cards.size(), 5);
    EXPECT_EQ(FunctionInstance::hand->cards[0]->name.size(), name.size());
    // Without this check the upper bound below would also pass in a window that shows no text at
    // all.
    EXPECT_GT(LongestText(shell_->window()->contentItem()), 0);
    EXPECT_LE(LongestText(shell_->window()->contentItem()), platform::ShownText::MaxChars + 1);
    KeepScreenshot(Grab(), QStringLiteral("long-name-table"));
}

TEST_F(LongTextTest, APastePastTheBoundIsRefusedBeforeTheWindowTakesIt) {
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    ShellDriver driver(*shell_, *services_);
    Run(driver, "click Edit\nclick OpenTextWindow\n");
    const QString path = QStringLiteral("TextWindow/InputField");
    QQuickItem* field = shell_->uiMirror().ItemFor(engine_->ui().Find(path));
    ASSERT_TRUE(field);

    // The text area never held the text, so it never laid it out.
    QQuickItem* area = field->findChild<QQuickItem*>(QStringLiteral("field"));
    ASSERT_TRUE(area);
    // The area is known here only as a QQuickItem, so its signal is named by string. The spy has
    // to exist before the typing: a text set and then cleared again would leave the field empty
    // but count 2.
    QSignalSpy changes(area, SIGNAL(textChanged()));
    driver.Type(path, QString(1 << 20, u'x'));
    driver.RunFrame(script::ScriptRunner::kFrameSeconds);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(engine_->ui().Find(path)->inputField()->text(), QString());
    const platform::UiElement* message = engine_->ui().Find(QStringLiteral("Message"));
    ASSERT_TRUE(message && message->activeInHierarchy());
    EXPECT_TRUE(message->text()->text().startsWith(QStringLiteral("貼り付けた文が長すぎます")));

    // A list of a usual length goes in as before.
    driver.Type(path, QStringLiteral("4 x Card A\n2 x Card B"));
    driver.RunFrame(script::ScriptRunner::kFrameSeconds);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("4 x Card A\n2 x Card B"));
    EXPECT_EQ(engine_->ui().Find(path)->inputField()->text(),
              QStringLiteral("4 x Card A\n2 x Card B"));
}

} // namespace
