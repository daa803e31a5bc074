#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The JSON pointer of the first leaf where two dumps part, so a failure names the field.
inline QString FirstDifference(const QJsonValue& a, const QJsonValue& b, const QString& at = {}) {
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        for (auto it = x.constBegin(); it != x.constEnd(); ++it)
            if (it.value() != y.value(it.key()))
                return FirstDifference(it.value(), y.value(it.key()), at + u'/' + it.key());
        return at;
    }
    if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        for (qsizetype i = 0; i < x.size(); ++i)
            if (x[i] != y[i])
                return FirstDifference(x[i], y[i], at + u'/' + QString::number(i));
    }
    return at;
}

// The same dump without what measures the drawing (`screen`, `visible`): a table restored
// from a file holds the same game, while a notice or a label placed a frame later may
// cover a card for a moment.
inline QJsonValue WithoutSight(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        object.remove(QStringLiteral("screen"));
        object.remove(QStringLiteral("visible"));
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = WithoutSight(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = WithoutSight(array[i]);
        return array;
    }
    return value;
}
