// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
.pragma library
.import QtQml as QtQml

// Makes an object from a QML file of this module, the first time it is
// needed. A part named by its file rather than by its type is not compiled
// as the window that holds it starts. Null, with the reason written out,
// when the file cannot be made.
function make(file, parent, properties) {
    const component = Qt.createComponent(file)
    if (component.status !== QtQml.Component.Ready) {
        console.warn(component.errorString())
        return null
    }
    return component.createObject(parent, properties || {})
}
