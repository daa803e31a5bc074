#include "platform/resources.h"
#include "shell/text_warm_up.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Stands in for the hidden label: records the characters laid out in each font.
class LabelRecorder : public QObject {
public:
    explicit LabelRecorder(QQuickItem* label) { label->installEventFilter(this); }

    QHash<QPair<float, bool>, QSet<QChar>> laidOut;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "text") {
            const QString text = object->property("text").toString();
            QSet<QChar>& characters = laidOut[{object->property("fontSize").toFloat(),
                                               object->property("bold").toBool()}];
            for (const QChar c : text)
                characters.insert(c);
        }
        return false;
    }
};

// Runs the warm-up to its end in steps of budgetMs; returns the steps it took.
int RunToEnd(TextWarmUp& warmUp, int budgetMs) {
    int steps = 1;
    QElapsedTimer clock;
    for (clock.start(); warmUp.Step(clock, budgetMs); clock.start())
        ++steps;
    return steps;
}

QSet<QChar> CharactersOf(const QString& text) {
    return QSet<QChar>(text.cbegin(), text.cend());
}

} // namespace

// The table's captions (14 canvas units, bold, their texts set by the table's code) and its
// buttons come first after "OK": their fonts are laid out with the characters of every
// screen's texts and the digits.
TEST(TextWarmUpTest, LaysOutTheScreensCharactersInEveryFontTheyUse) {
    platform::Resources resources(QStringLiteral(SOLOTABLE_TEST_ASSETS));
    auto* label = new QQuickItem();
    LabelRecorder recorder(label);
    TextWarmUp warmUp(label, resources);
    RunToEnd(warmUp, 1000);

    const QSet<QChar> expected = CharactersOf(QStringLiteral("山札墓地マナ0123456789/"));
    for (const QPair<float, bool>& font : {QPair<float, bool>(14, true), {14, false}, {22, true}}) {
        const auto found = recorder.laidOut.constFind(font);
        ASSERT_NE(found, recorder.laidOut.constEnd()) << font.first << " " << font.second;
        EXPECT_TRUE(found->contains(expected)) << font.first << " " << font.second;
    }
    // The menu's and the editor's fonts too, each with the same characters.
    EXPECT_GE(recorder.laidOut.size(), 8);
    for (auto it = recorder.laidOut.constBegin(); it != recorder.laidOut.constEnd(); ++it)
        EXPECT_EQ(*it, recorder.laidOut.value({14.0f, true}))
            << it.key().first << " " << it.key().second;
}

// A step keeps to its share of an idle frame: with no time left it lays out one piece and
// stops, so the warm-up spreads over frames; it ends with its label gone.
TEST(TextWarmUpTest, SpreadsOverStepsAndLetsItsLabelGo) {
    platform::Resources resources(QStringLiteral(SOLOTABLE_TEST_ASSETS));
    QPointer<QQuickItem> label = new QQuickItem();
    LabelRecorder recorder(label);
    {
        TextWarmUp warmUp(label, resources);
        EXPECT_GT(RunToEnd(warmUp, 0), 8);
        EXPECT_FALSE(recorder.laidOut.isEmpty());
    }
    EXPECT_TRUE(label.isNull());
}

// Screen files that cannot be read leave the digits in the items' own default font.
TEST(TextWarmUpTest, AnAssetsFolderWithoutScreensLaysOutTheDigits) {
    platform::Resources resources(QStringLiteral("/nonexistent/solotable-assets"));
    auto* label = new QQuickItem();
    LabelRecorder recorder(label);
    TextWarmUp warmUp(label, resources);
    RunToEnd(warmUp, 1000);
    EXPECT_EQ(recorder.laidOut.value({18.0f, false}), CharactersOf(QStringLiteral("0123456789/")));
    for (auto it = recorder.laidOut.constBegin(); it != recorder.laidOut.constEnd(); ++it)
        EXPECT_EQ(it.key().first, 18.0f);
}
