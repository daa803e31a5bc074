#include "menu/deck_text_import.h"

#include "deckfile/text_number.h"

namespace {

// The blank between the words is the ideographic space, the tildes are full-width.
const QString StarName = QStringLiteral(u"FORBIDDEN\u3000STAR");
const QString PulseName = QStringLiteral(u"禁断\uFF5E封印されしX\uFF5E");
constexpr QChar FaceSeparator = u'\uFF0F';

} // namespace

QStringList DeckTextImport::Lines(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line.remove(u'\r');
    return lines;
}

std::optional<DeckTextImport::Line> DeckTextImport::Read(const QString& line) {
    const QStringList pieces = line.split(u'x');
    if (pieces.size() != 2)
        return std::nullopt;
    Line read;
    read.count = QString(pieces[0]).remove(u' ');
    if (!TextNumber::ParseWhole(read.count) || pieces[1].isEmpty())
        return std::nullopt;
    const QStringList faces = pieces[1].mid(1).split(FaceSeparator);
    read.star = faces[0].contains(StarName);
    read.pulse = !read.star && faces[0].contains(PulseName);
    read.faces = RowFaces(faces, read.star || read.pulse);
    return read;
}

// A special first name makes no card row, but three names still make their row.
QStringList DeckTextImport::RowFaces(const QStringList& faces, bool special) {
    if (faces.size() == 3 || (!special && faces.size() < 3))
        return faces;
    return {};
}

QStringList DeckTextImport::RowData(const Line& line) {
    QStringList data;
    for (const QString& face : line.faces)
        data << face << QStringLiteral("0");
    data << line.count;
    return data;
}
