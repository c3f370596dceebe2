// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallsManager.h"

#include "BridgeChromiumBrowser.h"
#include "StrictUrl.h"
#include "TabScanSource.h"
#include "platform/ChromiumBrowser.h"
#include "platform/Clipboard.h"
#include "platform/Diagnostics.h"
#include "platform/LinkText.h"
#include "platform/StoredPreferences.h"
#include "platform/UrlOpener.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

QString noHandlerText(const QString &scheme, const QString &value)
{
    return QStringLiteral("No application on this desktop opens ") + scheme
        + QStringLiteral(": links: ") + value;
}

QString notOpenedText(const QString &scheme, const QString &value)
{
    return QStringLiteral("The desktop could not open the ") + scheme + QStringLiteral(": link: ")
        + value;
}

// An address the browser paths open: a strict URL of the web.
std::optional<StrictUrl> parseWebAddress(const QString &address)
{
    std::optional<StrictUrl> url = parseStrictUrl(address);
    if (url
        && (url->scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
            || url->scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0))
        return url;
    return std::nullopt;
}

CallsManagerError unusableAddress(const QString &address)
{
    return CallsManagerError::errorCreatingTelco(QStringLiteral("Error creating URL: ") + address);
}

// A phone number that would carry parameters into its URL: "?", "&" or
// "=" anywhere but in the "=" of one ";ext=" extension.
bool holdsUrlParameters(const QString &number)
{
    QString rest = number;
    if (const qsizetype ext = rest.indexOf(QLatin1String(";ext="), 0, Qt::CaseInsensitive);
        ext >= 0)
        rest.remove(ext, 5);
    return rest.contains(u'?') || rest.contains(u'&') || rest.contains(u'=');
}

// An e-mail address as one recipient of a mailto: URL: everything a
// mailto: URL gives a meaning to ("?", "&", "=", "#", "%", ",", "/") is
// percent-encoded, so that the address can add no header, body or
// attachment (RFC 6068).
// White space, controls and invisible formatting make no address; they
// would only be hidden in the encoded form.
bool holdsInvisibleCharacters(const QString &address)
{
    return std::any_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format;
    });
}

QString mailtoRecipient(const QString &address)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(address, "!$'()*+;:@"));
}

void answer(const CallsManager::Completion &completion, const CallResult &result)
{
    if (completion)
        completion(result);
}

} // namespace

CallsManager &CallsManager::shared()
{
    static CallsManager *instance = new CallsManager;
    return *instance;
}

CallsManager::CallsManager()
    : m_preferences(new StoredPreferences(this))
{
}

CallsManager::~CallsManager() = default;

QString CallsManager::cleanNumber(const QString &number)
{
    QString cleaned = number;
    cleaned.remove(u'-').remove(u'.').remove(u'/').remove(u' ');
    return cleaned;
}

CallTypes CallsManager::recognizeTelcoType(const QString &address)
{
    // By the host of a well-formed https address only: a service's name in
    // the path, the query or a look-alike host makes no meeting.
    const std::optional<StrictUrl> url = parseStrictUrl(address);
    if (!url || url->scheme != QLatin1String("https"))
        return CallTypes::notRecognized;
    const QString host = webHost(url->text);
    auto isOrIsUnder = [&host](QLatin1String domain) {
        return host == domain
            || (host.size() > domain.size() && host.endsWith(domain)
                && host.at(host.size() - domain.size() - 1) == u'.');
    };
    if (host == QLatin1String("meet.google.com"))
        return CallTypes::googleMeet;
    if (host == QLatin1String("meet.jit.si"))
        return CallTypes::jitsi;
    if (isOrIsUnder(QLatin1String("zoom.us")))
        return CallTypes::zoom;
    if (isOrIsUnder(QLatin1String("webex.com")))
        return CallTypes::webex;
    return CallTypes::notRecognized;
}

QString CallsManager::cleanUnlessAddress(const QString &value)
{
    return value.contains(u'@') ? value : cleanNumber(value);
}

void CallsManager::makeCall(const QString &number, Completion completion)
{
    launch(CallTypes::telephone, cleanNumber(number), number,
           QStringLiteral("Error creating call: "), std::move(completion));
}

void CallsManager::sendText(const QString &value, Completion completion)
{
    launch(CallTypes::messages, cleanUnlessAddress(value), value,
           QStringLiteral("Error creating text message: "), std::move(completion));
}

void CallsManager::makeFacetimeCall(const QString &value, Completion completion)
{
    launch(CallTypes::facetime, cleanUnlessAddress(value), value,
           QStringLiteral("Error creating Facetime call: "), std::move(completion));
}

void CallsManager::makeFacetimeAudioCall(const QString &value, Completion completion)
{
    launch(CallTypes::facetimeaudio, cleanUnlessAddress(value), value,
           QStringLiteral("Error creating Facetime Audio call: "), std::move(completion));
}

void CallsManager::sendEMail(const QString &address, Completion completion)
{
    launch(CallTypes::mail, mailtoRecipient(address), address,
           QStringLiteral("Error creating eMail: "), std::move(completion));
}

void CallsManager::launch(CallTypes kind, const QString &value, const QString &input,
                          const QString &failureText, Completion completion)
{
    // A bare "tel://" would open the handler with no one to reach, and a
    // number is never percent-encoded, so one with URL parameters is refused.
    const bool refused = value.trimmed().isEmpty()
        || (kind == CallTypes::mail ? holdsInvisibleCharacters(input)
                                    : !value.contains(u'@') && holdsUrlParameters(value));
    const std::optional<StrictUrl> url
        = refused ? std::nullopt : parseStrictUrl(kind.urlPrefix() + value);
    if (!url) {
        completion(CallsManagerError::errorCreatingCall(failureText + input));
        return;
    }

    // A well-formed URL that no application takes would vanish without a
    // trace while the call is recorded as made: ask the desktop first.
    const QString scheme = url->scheme;
    if (!urlOpener().hasHandler(scheme)) {
        completion(CallsManagerError::errorCreatingCall(noHandlerText(scheme, input))
                       .withMissingHandler(scheme));
        return;
    }
    urlOpener().open(url->text, [completion = std::move(completion), scheme, input](bool taken) {
        if (taken)
            completion(input);
        else
            completion(CallsManagerError::errorCreatingCall(notOpenedText(scheme, input)));
    });
}

void CallsManager::openTelco(const QString &address, Completion completion)
{
    if (recognizeTelcoType(address) == CallTypes::notRecognized) {
        completion(CallsManagerError::invalidTelcoType(
            QStringLiteral("Attempt to open Telco of type: '") + address + u'\''));
        return;
    }
    // The line about the address comes before the answer, however soon the
    // answer arrives.
    struct Pending
    {
        Completion completion;
        std::optional<CallResult> early;
        bool logged = false;
    };
    auto pending = std::make_shared<Pending>(Pending { std::move(completion), {}, false });
    openInBrowser(address, [pending](const CallResult &result) {
        if (pending->logged)
            pending->completion(result);
        else
            pending->early = result;
    });
    Diagnostics::print(QStringLiteral("Openning URL From Clipboard: ") + address);
    pending->logged = true;
    if (pending->early)
        pending->completion(*pending->early);
}

void CallsManager::openGoogleMeet(CallTypes kind, Completion completion)
{
    if (kind != CallTypes::googleMeet && kind != CallTypes::googleMeetNew)
        return;
    const QString address = kind.urlPrefix();
    // One answer: the scan's, unless the address could not be opened, which
    // is reported at once and makes the scan pointless.
    auto pending = std::make_shared<Completion>(std::move(completion));
    auto abandoned = std::make_shared<bool>(false);
    scheduleScan(
        [pending](const CallResult &result) {
            if (*pending)
                std::exchange(*pending, {})(result);
        },
        abandoned);
    openInBrowser(address, [pending, abandoned](const CallResult &result) {
        if (result.isSuccess())
            return;
        *abandoned = true;
        if (*pending)
            std::exchange(*pending, {})(result);
    });
}

void CallsManager::openInBrowser(const QString &address, Completion completion)
{
    // Ringloft's own browser profile is signed in to the meeting services:
    // nothing but their addresses goes there.
    if (useChromeAsDefaultBrowser() && recognizeTelcoType(address) != CallTypes::notRecognized)
        openInChrome(address, std::move(completion));
    else
        openInDefaultBrowser(address, std::move(completion));
}

void CallsManager::openInDefaultBrowser(const QString &address, Completion completion)
{
    const std::optional<StrictUrl> url = parseWebAddress(address);
    if (!url) {
        Diagnostics::print(QStringLiteral("Error creating URL for Default Browser"));
        answer(completion, unusableAddress(address));
        return;
    }
    const QString scheme = url->scheme;
    if (!urlOpener().hasHandler(scheme)) {
        const QString error = noHandlerText(scheme, address);
        Diagnostics::print(error);
        answer(completion, CallsManagerError::errorCreatingTelco(error).withMissingHandler(scheme));
        return;
    }
    urlOpener().open(url->text, [completion = std::move(completion), scheme, address](bool taken) {
        if (taken)
            answer(completion, address);
        else
            answer(completion,
                   CallsManagerError::errorCreatingTelco(notOpenedText(scheme, address)));
    });
}

void CallsManager::openInChrome(const QString &address, Completion completion)
{
    const std::optional<StrictUrl> url = parseWebAddress(address);
    if (!url) {
        Diagnostics::print(QStringLiteral("Error creating URL for Chrome"));
        answer(completion, unusableAddress(address));
        return;
    }
    QPointer<CallsManager> self(this);
    chromiumBrowser().open(QUrl(url->text),
                           [self, address, completion = std::move(completion)](
                               const ChromiumBrowser::OpenResult &result) {
                               if (!self)
                                   return;
                               if (!result.succeeded()) {
                                   Diagnostics::print(result.error);
                                   self->openInDefaultBrowser(address, completion);
                                   return;
                               }
                               Diagnostics::print(QStringLiteral("Successfully openned URL ")
                                                  + address + QStringLiteral(" call in ")
                                                  + result.applicationId);
                               answer(completion, address);
                           });
}

void CallsManager::copyToClipboard(const QString &text)
{
    clipboard().setText(LinkText::withoutUserInfo(text));
}

bool CallsManager::useChromeAsDefaultBrowser() const
{
    return m_preferences->useChromeAsDefaultBrowser();
}

bool CallsManager::copyNumberURLToClipBoard() const
{
    return m_preferences->copyNumberURLToClipBoard();
}

void CallsManager::setLastCallDestinationValue(const QString &value)
{
    m_lastCallDestinationValue = value;
    Q_EMIT lastCallDestinationValueChanged();
    if (!value.isEmpty() && copyNumberURLToClipBoard())
        copyToClipboard(value);
}

void CallsManager::setUrlOpener(std::shared_ptr<UrlOpener> opener)
{
    m_urlOpener = std::move(opener);
}

void CallsManager::setClipboard(std::shared_ptr<Clipboard> clipboard)
{
    m_clipboard = std::move(clipboard);
}

void CallsManager::setChromiumBrowser(std::shared_ptr<ChromiumBrowser> browser)
{
    m_chromiumBrowser = std::move(browser);
}

UrlOpener &CallsManager::urlOpener()
{
    if (!m_urlOpener)
        m_urlOpener = std::make_shared<DesktopUrlOpener>();
    return *m_urlOpener;
}

Clipboard &CallsManager::clipboard()
{
    if (!m_clipboard)
        m_clipboard = std::make_shared<SystemClipboard>();
    return *m_clipboard;
}

ChromiumBrowser &CallsManager::chromiumBrowser()
{
    if (!m_chromiumBrowser)
        m_chromiumBrowser
            = std::make_shared<BridgeChromiumBrowser>(m_preferences->browserExecutable());
    return *m_chromiumBrowser;
}
