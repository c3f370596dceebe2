// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallTypes.h"

#include <QUrl>

namespace {

struct KindDescription
{
    QLatin1StringView rawValue;
    QLatin1StringView typeName;
    CallTypes::Icon::Source iconSource;
    QLatin1StringView iconName;
    QLatin1StringView fixedPrefix;
};

using Source = CallTypes::Icon::Source;
using L1 = QLatin1StringView;

// In the order of CallTypes::Kind.
constexpr std::array<KindDescription, CallTypes::caseCount> descriptions { {
    { L1("telephone"), L1("Telephone"), Source::systemSymbol, L1("phone.fill"), L1("tel://") },
    { L1("facetime"), L1("Facetime"), Source::systemSymbol, L1("video.fill"), L1("facetime://") },
    { L1("facetime-audio"), L1("Facetime Audio"), Source::systemSymbol, L1("waveform.circle.fill"),
      L1("facetime-audio://") },
    { L1("messages"), L1("Message"), Source::systemSymbol, L1("message.fill"), L1("sms:") },
    { L1("skype"), L1("Skype"), Source::asset, L1("icon_skype"), L1() },
    { L1("slack"), L1("Slack"), Source::systemSymbol, L1("minus.circle.fill"), L1() },
    { L1("telegram"), L1("Telegtram"), Source::asset, L1("icon_telegram"), L1() },
    { L1("mail"), L1("Mail"), Source::systemSymbol, L1("envelope.fill"), L1("mailto:") },
    { L1("meet"), L1("Google Meet"), Source::asset, L1("icon_googlemeet"), L1() },
    { L1("newMeet"), L1("Google Meet"), Source::asset, L1("icon_googlemeet"), L1() },
    { L1("zoom"), L1("Zoom"), Source::asset, L1("icon_zoom"), L1() },
    { L1("webex"), L1("Webex"), Source::asset, L1("icon_webex"), L1() },
    { L1("jitsi"), L1("Jitsi"), Source::systemSymbol, L1("minus.circle.fill"), L1() },
    { L1("not recognized"), L1(), Source::systemSymbol, L1("minus.circle.fill"), L1() },
} };

const KindDescription &describe(CallTypes type)
{
    return descriptions.at(size_t(type.kind()));
}

} // namespace

std::optional<CallTypes> CallTypes::fromRawValue(QStringView rawValue)
{
    for (CallTypes type : allCases()) {
        if (rawValue == describe(type).rawValue)
            return type;
    }
    return std::nullopt;
}

CallTypes::Kind CallTypes::kindOf(QStringView rawValue)
{
    return fromRawValue(rawValue).value_or(notRecognized).kind();
}

const std::array<CallTypes, CallTypes::caseCount> &CallTypes::allCases()
{
    static const std::array<CallTypes, caseCount> cases = [] {
        std::array<CallTypes, caseCount> all;
        for (int i = 0; i < caseCount; ++i)
            all[size_t(i)] = CallTypes(Kind(i));
        return all;
    }();
    return cases;
}

QString CallTypes::rawValue() const
{
    return describe(*this).rawValue;
}

QString CallTypes::typeName() const
{
    return describe(*this).typeName;
}

CallTypes::Icon CallTypes::icon() const
{
    const KindDescription &description = describe(*this);
    return { description.iconSource, description.iconName };
}

QString CallTypes::urlPrefix() const
{
    QString prefix;
    switch (m_kind) {
    case googleMeet:
        prefix = MeetingAddresses::googleMeetBaseURL;
        break;
    case googleMeetNew:
        prefix = MeetingAddresses::googleMeetNewURL;
        break;
    default:
        prefix = describe(*this).fixedPrefix;
        break;
    }
    // Percent-encoded with the characters a URL query may hold left as they
    // are, which keeps every prefix above unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(prefix, "!$&'()*+,;=:/?@"));
}

bool CallTypes::isMeeting() const
{
    switch (m_kind) {
    case googleMeet:
    case googleMeetNew:
    case zoom:
    case webex:
    case jitsi:
        return true;
    default:
        return false;
    }
}

size_t qHash(CallTypes type, size_t seed) noexcept
{
    return qHash(type.rawValue(), seed);
}
