// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Ringloft

// The welcome screen: the weather card at the top right, a greeting for the
// time of day and the random quote, or a waiting animation until the quote
// arrives.
Item {
    id: root

    required property HomeWindowViewModel vm
    property int count: 0
    // The view model's present moment, refreshed at every tick; tests hold
    // it with `running` false and set it.
    property date now: vm.now()
    property bool running: true
    readonly property string greeting: WelcomeTexts.greeting(now)

    implicitWidth: 400
    implicitHeight: 600

    // Ticks only while the screen is shown, in a window neither hidden nor
    // minimised; the circles move only while they are shown, so that
    // nothing is drawn again for nothing.
    Timer {
        objectName: "welcomeTicks"
        interval: 500
        repeat: true
        running: root.running && root.visible && root.Window.visibility !== Window.Hidden
                 && root.Window.visibility !== Window.Minimized
        onTriggered: {
            if (waiting.visible)
                root.count = root.count === 3 ? 0 : root.count + 1
            root.now = root.vm.now()
        }
    }

    // From its file, so that the window's start, which never has the
    // weather yet, compiles none of it.
    function makeWeatherCard() {
        if (weatherRow.shown && !weatherCard.item)
            weatherCard.setSource("WeatherCardView.qml", {
                objectName: "welcomeWeatherCard",
                vm: root.vm,
                isLarge: true
            })
    }
    Component.onCompleted: makeWeatherCard()

    // Back on screen: the greeting of the present moment straight away.
    onVisibleChanged: if (visible && running) now = vm.now()

    // A window too short for the screen scrolls it.
    ScreenScroller {
        id: scroller
        objectName: "welcomeScroller"
        anchors.fill: parent
        naturalHeight: column.implicitHeight

        ColumnLayout {
            id: column
            width: scroller.width
            height: scroller.contentHeight
            spacing: 6

            RowLayout {
                id: weatherRow
                objectName: "weatherRow"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                readonly property bool shown: root.vm.hasWeatherInfo && root.vm.cityName.length > 0
                onShownChanged: root.makeWeatherCard()
                opacity: shown ? 1 : 0
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                        easing.type: Easing.InOutQuad
                    }
                }

                Item {
                    Layout.fillWidth: true
                }
                // The large weather card, made the first time the weather is
                // known (see makeWeatherCard).
                Loader {
                    id: weatherCard
                    Layout.topMargin: 30
                    Layout.rightMargin: 30
                }
            }

            // In the card's place while no place for the weather is known: how
            // to choose one.
            Label {
                objectName: "weatherLocationHint"
                visible: !weatherRow.shown && root.vm.weatherLocationHint.length > 0
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                Layout.topMargin: 30
                Layout.rightMargin: 30
                Layout.maximumWidth: 300
                text: root.vm.weatherLocationHint
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignRight
                color: palette.placeholderText
            }

            Item {
                Layout.fillHeight: true
            }

            RowLayout {
                Layout.fillWidth: true
                Item {
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "greeting"
                    Layout.rightMargin: 30
                    Layout.bottomMargin: 30
                    text: root.greeting
                    font.pointSize: 22
                    color: palette.placeholderText
                }
            }

            Label {
                objectName: "quote"
                visible: root.vm.randomQuote.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 30
                Layout.rightMargin: 30
                Layout.topMargin: 100
                text: "\"" + root.vm.randomQuote + "\""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignRight
                font.pointSize: 22
            }

            Row {
                id: waiting
                objectName: "waitingAnimation"
                visible: root.vm.randomQuote.length === 0
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 100
                Layout.preferredWidth: 100
                Layout.preferredHeight: 50
                spacing: 10

                // Circle n rises by 20 points while count is n.
                Rectangle {
                    objectName: "circle1"
                    readonly property bool raised: root.count === 1
                    width: (waiting.width - 2 * waiting.spacing) / 3
                    height: width
                    radius: width / 2
                    y: raised ? 0 : 20
                    color: palette.placeholderText
                }
                Rectangle {
                    objectName: "circle2"
                    readonly property bool raised: root.count === 2
                    width: (waiting.width - 2 * waiting.spacing) / 3
                    height: width
                    radius: width / 2
                    y: raised ? 0 : 20
                    color: palette.placeholderText
                }
                Rectangle {
                    objectName: "circle3"
                    readonly property bool raised: root.count === 3
                    width: (waiting.width - 2 * waiting.spacing) / 3
                    height: width
                    radius: width / 2
                    y: raised ? 0 : 20
                    color: palette.placeholderText
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }
}
