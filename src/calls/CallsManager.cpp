// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallsManager.h"

#include "BridgeChromiumBrowser.h"
#include "StrictUrl.h"
#include "TabScanSource.h"
#include "platform/ChromiumBrowser.h"
#include "platform/Clipboard.h"
#include "platform/Diagnostics.h"
#include "platform/StoredPreferences.h"
#include "platform/UrlOpener.h"

#include <QPointer>
#include <QUrl>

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
    using namespace MeetingAddresses;
    if (address.contains(googleMeetBaseURL))
        return CallTypes::googleMeet;
    if (address.contains(jitsiBaseURL))
        return CallTypes::jitsi;
    if (address.contains(zoomDomainMarker))
        return CallTypes::zoom;
    if (address.contains(webexDomainMarker))
        return CallTypes::webex;
    return CallTypes::notRecognized;
}

QString CallsManager::cleanUnlessAddress(const QString &value)
{
    return value.contains(u'@') ? value : cleanNumber(value);
}

CallResult CallsManager::makeCall(const QString &number)
{
    return launch(CallTypes(CallTypes::telephone).urlPrefix() + cleanNumber(number), number,
                  QStringLiteral("Error creating call: "));
}

CallResult CallsManager::sendText(const QString &value)
{
    return launch(CallTypes(CallTypes::messages).urlPrefix() + cleanUnlessAddress(value), value,
                  QStringLiteral("Error creating text message: "));
}

CallResult CallsManager::makeFacetimeCall(const QString &value)
{
    return launch(CallTypes(CallTypes::facetime).urlPrefix() + cleanUnlessAddress(value), value,
                  QStringLiteral("Error creating Facetime call: "));
}

CallResult CallsManager::makeFacetimeAudioCall(const QString &value)
{
    return launch(CallTypes(CallTypes::facetimeaudio).urlPrefix() + cleanUnlessAddress(value),
                  value, QStringLiteral("Error creating Facetime Audio call: "));
}

CallResult CallsManager::sendEMail(const QString &address)
{
    return launch(CallTypes(CallTypes::mail).urlPrefix() + address, address,
                  QStringLiteral("Error creating eMail: "));
}

CallResult CallsManager::launch(const QString &urlText, const QString &input,
                                const QString &failureText)
{
    const std::optional<StrictUrl> url = parseStrictUrl(urlText);
    if (!url)
        return CallsManagerError::errorCreatingCall(failureText + input);

    // A well-formed URL that no application takes would vanish without a
    // trace while the call is recorded as made: ask the desktop first.
    const QString &scheme = url->scheme;
    if (!urlOpener().hasHandler(scheme)) {
        return CallsManagerError::errorCreatingCall(
            QStringLiteral("No application on this desktop opens ") + scheme
            + QStringLiteral(": links: ") + input);
    }
    if (!urlOpener().open(url->text)) {
        return CallsManagerError::errorCreatingCall(
            QStringLiteral("The desktop could not open the ") + scheme + QStringLiteral(": link: ")
            + input);
    }
    return input;
}

void CallsManager::openTelco(const QString &address, const Completion &completion)
{
    if (recognizeTelcoType(address) == CallTypes::notRecognized) {
        completion(CallsManagerError::invalidTelcoType(
            QStringLiteral("Attempt to open Telco of type: '") + address + u'\''));
        return;
    }
    openInBrowser(address);
    Diagnostics::print(QStringLiteral("Openning URL From Clipboard: ") + address);
    completion(address);
}

void CallsManager::openGoogleMeet(CallTypes kind, Completion completion)
{
    if (kind != CallTypes::googleMeet && kind != CallTypes::googleMeetNew)
        return;
    const QString address = kind.urlPrefix();
    runAppleScriptDelayed(std::move(completion));
    openInBrowser(address);
}

void CallsManager::openInBrowser(const QString &address)
{
    if (useChromeAsDefaultBrowser())
        openInChrome(address);
    else
        openInDefaultBrowser(address);
}

void CallsManager::openInDefaultBrowser(const QString &address)
{
    const std::optional<StrictUrl> url = parseStrictUrl(address);
    if (!url) {
        Diagnostics::print(QStringLiteral("Error creating URL for Default Browser"));
        return;
    }
    if (!urlOpener().hasHandler(url->scheme)) {
        Diagnostics::print(QStringLiteral("No application on this desktop opens ") + url->scheme
                           + QStringLiteral(": links: ") + address);
        return;
    }
    urlOpener().open(url->text);
}

void CallsManager::openInChrome(const QString &address)
{
    const std::optional<StrictUrl> url = parseStrictUrl(address);
    if (!url) {
        Diagnostics::print(QStringLiteral("Error creating URL for Chrome"));
        return;
    }
    QPointer<CallsManager> self(this);
    chromiumBrowser().open(
        QUrl(url->text), [self, address](const ChromiumBrowser::OpenResult &result) {
            if (!self)
                return;
            if (!result.succeeded()) {
                Diagnostics::print(result.error);
                self->openInDefaultBrowser(address);
                return;
            }
            Diagnostics::print(QStringLiteral("Successfully openned URL ") + address
                               + QStringLiteral(" call in ") + result.applicationId);
        });
}

void CallsManager::copyToClipboard(const QString &text)
{
    clipboard().setText(text);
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
