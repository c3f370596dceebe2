// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SymbolTable.h"

#include <algorithm>
#include <array>

namespace {

struct Mapping
{
    QLatin1StringView symbol;
    // One or two names; an empty second means one.
    std::array<QLatin1StringView, 2> iconNames;
};

using L1 = QLatin1StringView;

// Monochrome symbols list the "-symbolic" name first, which themes such as
// Adwaita carry; Breeze has most of them in both forms. Weather symbols are
// Breeze's full-colour weather icons.
const std::array mappings {
    // Kinds of call and their actions
    Mapping { L1("phone.fill"), { L1("call-start-symbolic"), L1("call-start") } },
    Mapping { L1("phone.circle.fill"), { L1("call-start-symbolic"), L1("call-start") } },
    Mapping { L1("video.fill"), { L1("camera-video-symbolic"), L1("camera-video") } },
    Mapping { L1("video.circle.fill"), { L1("camera-video-symbolic"), L1("camera-video") } },
    Mapping { L1("video.bubble.left.fill"), { L1("camera-web-symbolic"), L1("camera-web") } },
    Mapping { L1("waveform.circle.fill"),
              { L1("audio-volume-high-symbolic"), L1("audio-volume-high") } },
    Mapping { L1("message.fill"), { L1("dialog-messages"), L1("mail-message") } },
    Mapping { L1("message.circle.fill"), { L1("dialog-messages"), L1("mail-message") } },
    Mapping { L1("envelope.fill"), { L1("mail-message"), L1("mail-unread") } },
    Mapping { L1("envelope.circle.fill"), { L1("mail-message"), L1("mail-unread") } },
    Mapping { L1("minus.circle.fill"), { L1("list-remove-symbolic"), L1("list-remove") } },
    Mapping { L1("building.2.fill"), { L1("view-institution"), L1("institution") } },

    // Navigation and tools
    Mapping { L1("sidebar.left"), { L1("sidebar-show-symbolic"), L1("sidebar-collapse") } },
    Mapping { L1("greaterthan.circle"), { L1("go-next-symbolic"), L1("go-next") } },
    Mapping { L1("gear"), { L1("emblem-system-symbolic"), L1("configure") } },
    Mapping { L1("menubar.dock.rectangle"), { L1("smartphone") } },
    Mapping { L1("list.dash"), { L1("view-list-details") } },
    Mapping { L1("heart.fill"), { L1("emblem-favorite-symbolic"), L1("emblem-favorite") } },
    Mapping { L1("person.circle.fill"), { L1("user-identity") } },
    Mapping { L1("doc.on.clipboard"), { L1("edit-paste-symbolic"), L1("edit-paste") } },
    Mapping { L1("delete.left.fill"), { L1("edit-clear-locationbar-rtl"), L1("edit-clear") } },

    // Context menus and bars
    Mapping { L1("star.fill"), { L1("starred-symbolic"), L1("rating") } },
    Mapping { L1("doc.on.doc.fill"), { L1("edit-copy-symbolic"), L1("edit-copy") } },
    Mapping { L1("trash.fill"), { L1("edit-delete-symbolic"), L1("edit-delete") } },
    Mapping { L1("trash.circle.fill"), { L1("edit-delete-symbolic"), L1("edit-delete") } },
    Mapping { L1("pencil.circle.fill"), { L1("document-edit-symbolic"), L1("document-edit") } },
    Mapping { L1("plus"), { L1("list-add-symbolic"), L1("list-add") } },

    // Settings tabs
    Mapping { L1("ellipsis.circle"), { L1("overflow-menu"), L1("view-more-symbolic") } },
    Mapping { L1("xmark.circle.fill"), { L1("window-close-symbolic"), L1("window-close") } },
    Mapping { L1("info.circle.fill"), { L1("help-about-symbolic"), L1("help-about") } },

    // Weather
    Mapping { L1("sun.max.fill"), { L1("weather-clear") } },
    Mapping { L1("moon.fill"), { L1("weather-clear-night") } },
    Mapping { L1("cloud.sun.fill"), { L1("weather-few-clouds") } },
    Mapping { L1("cloud.moon.fill"), { L1("weather-few-clouds-night") } },
    Mapping { L1("cloud.fill"), { L1("weather-overcast"), L1("weather-clouds") } },
    Mapping { L1("cloud.heavyrain.fill"), { L1("weather-showers") } },
    Mapping { L1("cloud.rain.fill"), { L1("weather-showers-scattered") } },
    Mapping { L1("cloud.moon.rain.fill"),
              { L1("weather-showers-night"), L1("weather-showers-scattered-night") } },
    Mapping { L1("cloud.bolt.fill"), { L1("weather-storm") } },
    Mapping { L1("cloud.moon.bolt.fill"), { L1("weather-storm-night") } },
    Mapping { L1("cloud.snow.fill"), { L1("weather-snow") } },
    Mapping { L1("cloud.fog.fill"), { L1("weather-fog"), L1("weather-mist") } },
};

const std::array serviceMarks { L1("icon_skype"), L1("icon_telegram"), L1("icon_googlemeet"),
                                L1("icon_zoom"), L1("icon_webex") };

} // namespace

namespace SymbolTable {

const QStringList &namesUsedByScreens()
{
    static const QStringList names {
        // Home window: toolbar, sidebar links and gear menu, launcher pop-over
        QStringLiteral("sidebar.left"),
        QStringLiteral("greaterthan.circle"),
        QStringLiteral("menubar.dock.rectangle"),
        QStringLiteral("list.dash"),
        QStringLiteral("heart.fill"),
        QStringLiteral("person.circle.fill"),
        QStringLiteral("gear"),
        QStringLiteral("video.bubble.left.fill"),
        QStringLiteral("doc.on.clipboard"),
        // Kinds of call (history avatars and badges)
        QStringLiteral("phone.fill"),
        QStringLiteral("video.fill"),
        QStringLiteral("waveform.circle.fill"),
        QStringLiteral("message.fill"),
        QStringLiteral("minus.circle.fill"),
        QStringLiteral("envelope.fill"),
        QStringLiteral("icon_skype"),
        QStringLiteral("icon_telegram"),
        QStringLiteral("icon_googlemeet"),
        QStringLiteral("icon_zoom"),
        QStringLiteral("icon_webex"),
        // Dial pad and search bars
        QStringLiteral("delete.left.fill"),
        // History, favourites and contacts: menus and bars
        QStringLiteral("star.fill"),
        QStringLiteral("doc.on.doc.fill"),
        QStringLiteral("trash.circle.fill"),
        QStringLiteral("trash.fill"),
        QStringLiteral("pencil.circle.fill"),
        QStringLiteral("plus"),
        // Contact card quick actions and avatars
        QStringLiteral("phone.circle.fill"),
        QStringLiteral("envelope.circle.fill"),
        QStringLiteral("message.circle.fill"),
        QStringLiteral("video.circle.fill"),
        QStringLiteral("building.2.fill"),
        // Weather
        QStringLiteral("sun.max.fill"),
        QStringLiteral("moon.fill"),
        QStringLiteral("cloud.sun.fill"),
        QStringLiteral("cloud.moon.fill"),
        QStringLiteral("cloud.fill"),
        QStringLiteral("cloud.heavyrain.fill"),
        QStringLiteral("cloud.moon.rain.fill"),
        QStringLiteral("cloud.rain.fill"),
        QStringLiteral("cloud.bolt.fill"),
        QStringLiteral("cloud.moon.bolt.fill"),
        QStringLiteral("cloud.snow.fill"),
        QStringLiteral("cloud.fog.fill"),
        // Settings window tabs
        QStringLiteral("ellipsis.circle"),
        QStringLiteral("xmark.circle.fill"),
        QStringLiteral("info.circle.fill"),
    };
    return names;
}

const QList<ShownSymbol> &onTheFirstScreen()
{
    // The style's tool buttons and list items show their icons at 16
    // points; the sidebar's gear is larger.
    static const QList<ShownSymbol> symbols {
        { QStringLiteral("sidebar.left"), 16 },
        { QStringLiteral("greaterthan.circle"), 16 },
        { QStringLiteral("menubar.dock.rectangle"), 16 },
        { QStringLiteral("list.dash"), 16 },
        { QStringLiteral("heart.fill"), 16 },
        { QStringLiteral("person.circle.fill"), 16 },
        { QStringLiteral("gear"), 22 },
    };
    return symbols;
}

QStringList iconNames(QStringView symbol)
{
    const auto *const found
        = std::find_if(mappings.cbegin(), mappings.cend(),
                       [symbol](const Mapping &m) { return m.symbol == symbol; });
    if (found == mappings.cend())
        return {};
    QStringList names;
    for (const QLatin1StringView name : found->iconNames) {
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool isServiceMark(QStringView name)
{
    return std::find(serviceMarks.cbegin(), serviceMarks.cend(), name) != serviceMarks.cend();
}

} // namespace SymbolTable
