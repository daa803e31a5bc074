import QtQuick

// The clipping part of a scroll view; the content element's item lives in contentItem.
Flickable {
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
}
