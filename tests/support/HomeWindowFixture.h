// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewmodel/HomeWindowViewModel.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace RingloftTest {

// The home window over `vm` in a plain window of 620 × 660 points, shown:
// the main window's content without its menus. Null when it could not be
// made. The engine needs Ringloft's set-up (RingloftApp::configureEngine)
// first; a test that includes this links the application layer.
inline QQuickWindow *loadHomeWindow(QQmlApplicationEngine &engine, HomeWindowViewModel &vm)
{
    engine.setInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) } });
    engine.loadData(R"(
        import QtQuick
        import Ringloft
        Window {
            id: window
            required property HomeWindowViewModel vm
            width: 620
            height: 660
            visible: true
            HomeWindowView {
                anchors.fill: parent
                vm: window.vm
            }
        })");
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

} // namespace RingloftTest
