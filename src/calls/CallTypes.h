// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

// The kinds of call Ringloft launches. The raw value is the text kept in the
// history and the favourites, so it never changes.
class CallTypes
{
    Q_GADGET
public:
    enum Kind {
        telephone,
        facetime,
        facetimeaudio,
        messages,
        skype,
        slack,
        telegram,
        mail,
        googleMeet,
        googleMeetNew,
        zoom,
        webex,
        jitsi,
        notRecognized,
    };
    Q_ENUM(Kind)

    // Where the image of a kind comes from: a symbol of the icon theme or an
    // image of our own.
    struct Icon
    {
        enum class Source { systemSymbol, asset };
        Source source;
        QString name;
        bool operator==(const Icon &) const = default;
    };

    static constexpr int caseCount = 14;

    constexpr CallTypes(Kind kind = notRecognized)
        : m_kind(kind)
    {
    }

    // Exact, case-sensitive match with one of the raw values.
    static std::optional<CallTypes> fromRawValue(QStringView rawValue);
    // The kind a stored raw value names; notRecognized for none.
    static Kind kindOf(QStringView rawValue);
    static const std::array<CallTypes, caseCount> &allCases();

    constexpr Kind kind() const { return m_kind; }
    QString rawValue() const;
    QString typeName() const;
    Icon icon() const;
    // The start of the URL that launches this kind; empty for the meeting
    // kinds whose address is the URL and for the kinds that are not launched.
    QString urlPrefix() const;
    // A web meeting: Google Meet (new or not), Zoom, Webex or Jitsi.
    bool isMeeting() const;

    friend constexpr bool operator==(CallTypes a, CallTypes b) { return a.m_kind == b.m_kind; }
    friend constexpr bool operator==(CallTypes a, Kind b) { return a.m_kind == b; }

private:
    Kind m_kind;
};

size_t qHash(CallTypes type, size_t seed = 0) noexcept;

template<> struct std::hash<CallTypes>
{
    size_t operator()(CallTypes type) const noexcept { return qHash(type); }
};

Q_DECLARE_METATYPE(CallTypes)

// The addresses of the meeting services.
namespace MeetingAddresses {
inline const QString googleMeetBaseURL = QStringLiteral("https://meet.google.com/");
inline const QString googleMeetNewURL = googleMeetBaseURL + QStringLiteral("new");
inline const QString jitsiBaseURL = QStringLiteral("https://meet.jit.si/");
inline const QString zoomDomainMarker = QStringLiteral("zoom.us/");
inline const QString webexDomainMarker = QStringLiteral("webex.com/");
} // namespace MeetingAddresses
