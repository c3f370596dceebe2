// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Fusion
import Ringloft

// The daily forecast's pop-over, centred under the weather card it is made
// in. The forecast is read anew from the view model each time it opens, at
// the view model's present moment (the one the weather icons were chosen
// for).
Popup {
    id: popOver

    required property HomeWindowViewModel vm

    y: parent ? parent.height : 0
    x: parent ? (parent.width - width) / 2 : 0
    // Pushed back inside the window rather than cut at its edge: the large
    // card sits at the window's right edge.
    margins: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: forecast.refresh()

    DailyWeatherPopOverView {
        id: forecast
        objectName: "dailyWeather"
        vm: popOver.vm
    }
}
