import QtQuick
import QtQuick.Controls

TextField {
    property real fontSize: 18
    property bool integerOnly: false
    signal userEdited(string text)
    font.pixelSize: fontSize
    selectByMouse: true
    inputMethodHints: integerOnly ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
    onTextEdited: userEdited(text)
}
