// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The daily forecast: the city, one cell per day (today's stands out) and
// the provider's credit with the time of the last update.
ColumnLayout {
    id: root

    // The home window's view model; its weather is read when made and at
    // each refresh().
    required property HomeWindowViewModel vm
    property date now
    property string city
    property var cells: []
    property string caption

    // Reads the view model's weather and city anew, at its present moment.
    function refresh() {
        now = vm.now()
        city = controller.cityName()
        cells = controller.dayCells(now)
        caption = controller.caption(now)
    }

    spacing: 6

    WelcomeController {
        id: controller
        viewModel: root.vm
    }

    Component.onCompleted: refresh()

    RowLayout {
        Label {
            objectName: "city"
            padding: 5
            text: root.city
            font.pointSize: 15
        }
        Item {
            Layout.fillWidth: true
        }
    }

    RowLayout {
        spacing: 5

        Repeater {
            model: root.cells

            delegate: Rectangle {
                id: cell

                required property var modelData
                required property int index

                objectName: "dayCell" + index
                readonly property string label: modelData.label
                radius: 5
                color: Qt.alpha(palette.text, modelData.isToday ? 0.3 : 0.05)
                implicitWidth: cellContent.implicitWidth + 16
                implicitHeight: cellContent.implicitHeight + 16

                ColumnLayout {
                    id: cellContent
                    x: 8
                    y: 8
                    spacing: 5

                    Label {
                        objectName: "dayLabel"
                        text: cell.modelData.label
                        font.pointSize: 20
                    }
                    RowLayout {
                        spacing: 2

                        ColumnLayout {
                            Layout.preferredWidth: 40
                            spacing: 0

                            Label {
                                objectName: "maxTemp"
                                text: cell.modelData.max
                                font.bold: true
                            }
                            Label {
                                objectName: "minTemp"
                                text: cell.modelData.min
                                color: palette.placeholderText
                            }
                        }
                        Image {
                            Layout.margins: 4
                            sourceSize.width: 24
                            sourceSize.height: 24
                            source: "image://symbol/" + cell.modelData.icon + "?color=" + encodeURIComponent(palette.text)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Item {
            Layout.fillWidth: true
        }
        Label {
            objectName: "caption"
            textFormat: Text.MarkdownText
            text: root.caption
            font.pointSize: 8
            color: palette.placeholderText
            onLinkActivated: link => Qt.openUrlExternally(link)

            HoverHandler {
                cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
