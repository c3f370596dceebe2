// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The types of the layers below that the screens use by name. Those layers
// know nothing of QML; the module registers them from here.

#include "calls/CallTypes.h"
#include "contacts/Contact.h"
#include "platform/StoredPreferences.h"
#include "viewmodel/ContactsListModel.h"
#include "viewmodel/Dialer.h"
#include "viewmodel/FavoriteTelcosListModel.h"
#include "viewmodel/HomeWindowViewModel.h"
#include "viewmodel/RecentCallsListModel.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QtQml/qqml.h>

// The kinds of call as QML names them: CallKind.Telephone, CallKind.GoogleMeetNew.
// QML reads an enumeration's keys through a type's name only when they start
// with a capital letter, and CallTypes::Kind's keys do not (they are also the
// names the diagnostics print), so QML reaches each kind through a key of its
// own: the C++ key with its first letter capitalised and the same value. The
// invokables take CallTypes::Kind, which these values convert to.
namespace CallKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind {
    Telephone = CallTypes::telephone,
    Facetime = CallTypes::facetime,
    Facetimeaudio = CallTypes::facetimeaudio,
    Messages = CallTypes::messages,
    Skype = CallTypes::skype,
    Slack = CallTypes::slack,
    Telegram = CallTypes::telegram,
    Mail = CallTypes::mail,
    GoogleMeet = CallTypes::googleMeet,
    GoogleMeetNew = CallTypes::googleMeetNew,
    Zoom = CallTypes::zoom,
    Webex = CallTypes::webex,
    Jitsi = CallTypes::jitsi,
    NotRecognized = CallTypes::notRecognized,
};
Q_ENUM_NS(Kind)
static_assert(NotRecognized + 1 == CallTypes::caseCount, "every kind of call needs its QML key");

} // namespace CallKind

// What QML sees of CallTypes::Kind, the type of the properties and
// parameters that carry a kind; QML names the values through CallKind.
struct CallTypesForeign
{
    Q_GADGET
    QML_FOREIGN(CallTypes)
    QML_ANONYMOUS
};

// The settings window's toggles each make one.
struct StoredPreferencesForeign
{
    Q_GADGET
    QML_FOREIGN(StoredPreferences)
    QML_NAMED_ELEMENT(StoredPreferences)
};

struct HomeWindowViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(HomeWindowViewModel)
    QML_NAMED_ELEMENT(HomeWindowViewModel)
    QML_UNCREATABLE("The application creates the one view model")
};

struct ContactsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ContactsListModel)
    QML_NAMED_ELEMENT(ContactsListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct FavoriteTelcosListModelForeign
{
    Q_GADGET
    QML_FOREIGN(FavoriteTelcosListModel)
    QML_NAMED_ELEMENT(FavoriteTelcosListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct RecentCallsListModelForeign
{
    Q_GADGET
    QML_FOREIGN(RecentCallsListModel)
    QML_NAMED_ELEMENT(RecentCallsListModel)
    QML_UNCREATABLE("Lists of the home window view model")
};

struct DialerForeign
{
    Q_GADGET
    QML_FOREIGN(Dialer)
    QML_VALUE_TYPE(dialer)
};

struct ContactForeign
{
    Q_GADGET
    QML_FOREIGN(Contact)
    QML_VALUE_TYPE(contact)
};

struct WeatherInfoViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(WeatherInfoViewModel)
    QML_VALUE_TYPE(weatherInfoViewModel)
};
