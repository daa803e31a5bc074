import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

Switch {
    id: toggle
    property real fontSize: 18
    signal userToggled(bool on)
    font.pixelSize: fontSize
    onToggled: userToggled(checked)

    // The style's handle casts a shadow through an offscreen pass per switch; a card list
    // holds one switch per row, so the handle is drawn flat.
    indicator: SwitchIndicator {
        x: toggle.text ? (toggle.mirrored ? toggle.width - width - toggle.rightPadding
                                          : toggle.leftPadding)
                       : toggle.leftPadding + (toggle.availableWidth - width) / 2
        y: toggle.topPadding + (toggle.availableHeight - height) / 2
        control: toggle
        Material.elevation: 0

        Ripple {
            x: parent.handle.x + parent.handle.width / 2 - width / 2
            y: parent.handle.y + parent.handle.height / 2 - height / 2
            width: 28
            height: 28
            pressed: toggle.pressed
            active: enabled && (toggle.down || toggle.visualFocus || toggle.hovered)
            color: toggle.checked ? toggle.Material.highlightedRippleColor
                                  : toggle.Material.rippleColor
        }
    }
}
