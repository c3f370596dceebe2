// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// The detail column's RecentsView screen.
Item {
    id: root

    required property HomeWindowViewModel vm
}
