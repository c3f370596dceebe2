// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Ringloft

// The detail column's FavoritesView screen.
Item {
    id: root

    required property HomeWindowViewModel vm
}
