import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

TextField {
    property real fontSize: 18
    property bool integerOnly: false
    // A text its reader cannot take: shown in red, kept as typed.
    property bool invalid: false
    signal userEdited(string text)
    font.pixelSize: fontSize
    color: invalid ? "#ff6e6e" : Material.foreground
    selectByMouse: true
    inputMethodHints: integerOnly ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
    onTextEdited: userEdited(text)
}
