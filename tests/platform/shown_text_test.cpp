/*
 * Checks that a text for display is kept whole up to a fixed number of UTF-16 units and beyond
 * that is cut and ended with an ellipsis.
 */
#include "platform/shown_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ShownText, LongTextsAreCutToABoundedPrefixWithAnEllipsis) {
    const qsizetype max = ShownText::MaxChars;
    const QString ellipsis(QChar(0x2026));
    // The emoji takes two units. After max - 1 letters only its first half would fit, so it is
    // dropped whole and the result is one unit shorter than other cut texts.
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"empty", QString(), QString()},
        {"short", QStringLiteral("カードA"), QStringLiteral("カードA")},
        {"at the bound", QString(max, u'a'), QString(max, u'a')},
        {"one past", QString(max + 1, u'a'), QString(max, u'a') + ellipsis},
        {"a megabyte", QString(1 << 20, u'名'), QString(max, u'名') + ellipsis},
        // A pair that would be cut in two goes whole to the cut side.
        {"pair across the cut", QString(max - 1, u'a') + QStringLiteral("\U0001F600b"),
         QString(max - 1, u'a') + ellipsis},
        {"pair before the cut", QString(max - 2, u'a') + QStringLiteral("\U0001F600bc"),
         QString(max - 2, u'a') + QStringLiteral("\U0001F600") + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = ShownText::Of(c.text);
        EXPECT_EQ(shown, c.shown);
        // The ellipsis comes on top of the bound.
        EXPECT_LE(shown.size(), max + 1);
    }
}

} // namespace
} // namespace platform
