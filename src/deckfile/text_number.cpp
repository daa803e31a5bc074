/*
 * Both parsers trim the text and then accept it whole or not at all, an empty result meaning it
 * was no such value.
 */
#include "deckfile/text_number.h"

#include <QString>

std::optional<qint32> TextNumber::ParseWhole(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype i = (trimmed[0] == u'+' || trimmed[0] == u'-') ? 1 : 0;
    if (i == trimmed.size())
        return std::nullopt;
    // Only ASCII digits may follow the sign, which leaves toInt just the range to judge:
    // 2147483648 passes here and fails there.
    for (qsizetype j = i; j < trimmed.size(); ++j)
        if (trimmed[j] < u'0' || trimmed[j] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint32 value = trimmed.toInt(&ok, 10);
    if (!ok)
        return std::nullopt; // out of range
    return value;
}

std::optional<bool> TextNumber::ParseTruth(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
