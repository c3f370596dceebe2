// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeWindowViewModel.h"

#include "CallHandlersModel.h"
#include "ContactsListModel.h"
#include "FavoriteTelcosListModel.h"
#include "RecentCallsListModel.h"
#include "calls/CallsManager.h"
#include "contacts/ContactStoreManager.h"
#include "contacts/ContactsDataService.h"
#include "platform/Clipboard.h"
#include "platform/Diagnostics.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallsDataService.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QPointer>
#include <QThreadPool>

namespace {

// The name of a kind as the code spells it ("googleMeetNew").
QString caseName(CallTypes kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<CallTypes::Kind>().valueToKey(kind.kind()));
}

// Trailing white space of any kind goes; then leading spaces and tabs, but
// not line breaks. Both ends take every Unicode space, the no-break space,
// the em space and the ideographic space among them.
QString trimmedMeetingAddress(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    qsizetype start = 0;
    while (start < end
           && (text.at(start) == u'\t' || text.at(start).category() == QChar::Separator_Space))
        ++start;
    return text.sliced(start, end - start);
}

} // namespace

HomeWindowViewModel::HomeWindowViewModel(QObject *parent)
    : HomeWindowViewModel(Options(), parent)
{
}

QString HomeWindowViewModel::preferredLanguage(const QStringList &uiLanguages)
{
    // The C and POSIX locales name no language: the system lists none.
    QString first = uiLanguages.value(0);
    if (first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return {};
    return first;
}

HomeWindowViewModel::HomeWindowViewModel(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_languageLocale(preferredLanguage(QLocale::system().uiLanguages()))
    , m_allRecentCalls(new RecentCallsListModel(this))
    , m_filteredRecentCalls(new RecentCallsListModel(this))
    , m_allFavoriteContacts(new ContactsListModel(this))
    , m_allFavoriteTelcos(new FavoriteTelcosListModel(this))
    , m_allContacts(new ContactsListModel(this))
    , m_filteredContacts(new ContactsListModel(this))
{
    connect(&m_preferences, &StoredPreferences::fixedQuoteOnStartupChanged, this,
            &HomeWindowViewModel::fixedQuoteOnStartupChanged);
    connect(&m_preferences, &StoredPreferences::copyNumberURLToClipBoardChanged, this,
            &HomeWindowViewModel::copyNumberURLToClipBoardChanged);
    connect(&m_preferences, &StoredPreferences::updateWeatherInfoEveryHourChanged, this,
            &HomeWindowViewModel::updateWeatherInfoEveryHourChanged);

    m_welcomeTimer.setInterval(m_options.welcomeTimerInterval);
    connect(&m_welcomeTimer, &QTimer::timeout, this, &HomeWindowViewModel::welcomeTimerTick);
    m_contactsSearchPause.setSingleShot(true);
    m_contactsSearchPause.setInterval(m_options.contactsSearchPause);
    connect(&m_contactsSearchPause, &QTimer::timeout, this,
            &HomeWindowViewModel::contactsSearchSettled);
    m_weatherTimer.setInterval(m_options.weatherTimerInterval);
    connect(&m_weatherTimer, &QTimer::timeout, this, &HomeWindowViewModel::weatherTimerTick);

    createServices();
    subscribeToServices();
    startWeatherTimer();
}

HomeWindowViewModel::~HomeWindowViewModel() = default;

void HomeWindowViewModel::createServices()
{
    m_favoritesDataService = new FavoritesDataService(this);
    m_recentCallsDataService = new RecentCallsDataService(this);
    m_contactsDataService = new ContactsDataService(this,
                                                    m_options.loadContactsWhenAsked
                                                        ? ContactsDataService::Load::whenAsked
                                                        : ContactsDataService::Load::atOnce);
    m_contactsLoadStarted = !m_options.loadContactsWhenAsked;
    m_corelocationDataService = new CoreLocationDataService(m_options.location, this);
    m_weatherInfoService = new WeatherInfoDataService(m_options.weather, this);
    m_randomQuoteDataService = new RandomQuoteDataService(m_languageLocale, m_options.quote, this);
}

// Each mirror takes the service's present value at once, then every change.
// The services and their signals live no longer than this object, so no
// handler runs once it is gone.
void HomeWindowViewModel::subscribeToServices()
{
    connect(m_recentCallsDataService, &RecentCallsDataService::savedRecentsChanged, this,
            &HomeWindowViewModel::recentCallsChanged);
    recentCallsChanged();

    if (!fixedQuoteOnStartup())
        startWelcomeTimer();

    auto quoteChanged = [this] { setRandomQuote(m_randomQuoteDataService->randomQuote()); };
    connect(m_randomQuoteDataService, &RandomQuoteDataService::randomQuoteChanged, this,
            quoteChanged);
    quoteChanged();

    connect(m_contactsDataService, &ContactsDataService::allContactsChanged, this,
            &HomeWindowViewModel::contactsChanged);
    contactsChanged();

    // The search text's pause is m_contactsSearchPause, restarted by
    // setSearchTextForContacts().

    auto telcosChanged
        = [this] { m_allFavoriteTelcos->setTelcos(m_favoritesDataService->savedFavoriteTelcos()); };
    connect(m_favoritesDataService, &FavoritesDataService::savedFavoriteTelcosChanged, this,
            telcosChanged);
    telcosChanged();

    connect(m_favoritesDataService, &FavoritesDataService::savedFavoriteContactsChanged, this,
            &HomeWindowViewModel::favoriteContactsChanged);
    favoriteContactsChanged();

    auto contactsErrorChanged = [this] {
        m_contactsPermissionError = m_contactsDataService->permissionError();
        Q_EMIT contactsPermissionErrorChanged();
    };
    connect(m_contactsDataService, &ContactsDataService::permissionErrorChanged, this,
            contactsErrorChanged);
    contactsErrorChanged();

    auto locationErrorChanged = [this] {
        const QString error = m_corelocationDataService->permissionError();
        if (std::exchange(m_corelocationPermissionError, error) != error)
            Q_EMIT corelocationPermissionErrorChanged();
    };
    connect(m_corelocationDataService, &CoreLocationDataService::permissionErrorChanged, this,
            locationErrorChanged);
    locationErrorChanged();

    connect(m_corelocationDataService, &CoreLocationDataService::coordinatesChanged, this,
            &HomeWindowViewModel::coordinatesChanged);
    coordinatesChanged();

    auto cityChanged = [this] {
        const QString city = m_corelocationDataService->cityName();
        if (std::exchange(m_cityName, city) != city)
            Q_EMIT cityNameChanged();
    };
    connect(m_corelocationDataService, &CoreLocationDataService::cityNameChanged, this,
            cityChanged);
    cityChanged();

    auto countryChanged = [this] {
        const QString country = m_corelocationDataService->countryName();
        if (std::exchange(m_countryName, country) != country)
            Q_EMIT countryNameChanged();
    };
    connect(m_corelocationDataService, &CoreLocationDataService::countryNameChanged, this,
            countryChanged);
    countryChanged();

    auto hintChanged = [this] {
        const QString hint = m_corelocationDataService->weatherLocationHint();
        if (std::exchange(m_weatherLocationHint, hint) != hint)
            Q_EMIT weatherLocationHintChanged();
    };
    connect(m_corelocationDataService, &CoreLocationDataService::weatherLocationHintChanged, this,
            hintChanged);
    hintChanged();

    connect(m_weatherInfoService, &WeatherInfoDataService::weatherInfoChanged, this,
            &HomeWindowViewModel::weatherDocumentChanged);
    weatherDocumentChanged();

    auto providerChanged = [this] {
        const bool openMeteo
            = m_weatherInfoService->provider() == WeatherInfoDataService::Provider::openMeteo;
        if (std::exchange(m_weatherFromOpenMeteo, openMeteo) != openMeteo)
            Q_EMIT weatherFromOpenMeteoChanged();
    };
    connect(m_weatherInfoService, &WeatherInfoDataService::providerChanged, this, providerChanged);
    providerChanged();
}

// Navigation.

void HomeWindowViewModel::setIsWelcomeShown(bool shown)
{
    if (std::exchange(m_isWelcomeShown, shown) != shown)
        Q_EMIT isWelcomeShownChanged();
}

void HomeWindowViewModel::showSection(bool HomeWindowViewModel::*flag, bool shown)
{
    struct Section
    {
        bool HomeWindowViewModel::*flag;
        void (HomeWindowViewModel::*changed)();
    };
    static constexpr Section sections[] = {
        { &HomeWindowViewModel::m_isDialerShown, &HomeWindowViewModel::isDialerShownChanged },
        { &HomeWindowViewModel::m_isRecentsShown, &HomeWindowViewModel::isRecentsShownChanged },
        { &HomeWindowViewModel::m_isFavoritesShown, &HomeWindowViewModel::isFavoritesShownChanged },
        { &HomeWindowViewModel::m_isContactsShown, &HomeWindowViewModel::isContactsShownChanged },
    };
    for (const Section &section : sections) {
        const bool value = section.flag == flag ? shown : (shown ? false : this->*section.flag);
        if (std::exchange(this->*section.flag, value) != value)
            Q_EMIT(this->*section.changed)();
    }
}

void HomeWindowViewModel::setIsDialerShown(bool shown)
{
    showSection(&HomeWindowViewModel::m_isDialerShown, shown);
}

void HomeWindowViewModel::setIsRecentsShown(bool shown)
{
    showSection(&HomeWindowViewModel::m_isRecentsShown, shown);
}

void HomeWindowViewModel::setIsFavoritesShown(bool shown)
{
    showSection(&HomeWindowViewModel::m_isFavoritesShown, shown);
}

void HomeWindowViewModel::setIsContactsShown(bool shown)
{
    showSection(&HomeWindowViewModel::m_isContactsShown, shown);
}

void HomeWindowViewModel::setIsSettingsShown(bool shown)
{
    if (std::exchange(m_isSettingsShown, shown) != shown)
        Q_EMIT isSettingsShownChanged();
}

void HomeWindowViewModel::setCount(int count)
{
    if (std::exchange(m_count, count) != count)
        Q_EMIT countChanged();
}

void HomeWindowViewModel::startWelcomeTimer()
{
    m_welcomeTimer.start();
}

void HomeWindowViewModel::welcomeTimerTick()
{
    // The welcome screen shows while no section is chosen. Once the user
    // has chosen one, the countdown is over and never moves them away.
    if (m_isDialerShown || m_isRecentsShown || m_isFavoritesShown || m_isContactsShown) {
        m_welcomeTimer.stop();
        return;
    }
    if (m_count == 5) {
        setCount(0);
        setIsWelcomeShown(false);
        setIsDialerShown(true);
        m_welcomeTimer.stop();
    }
    setCount(m_count + 1);
}

// Dial pad.

void HomeWindowViewModel::setDialer(const Dialer &dialer)
{
    if (std::exchange(m_dialer, dialer) != dialer)
        Q_EMIT dialerChanged();
}

void HomeWindowViewModel::setDialerDisplayText(const QString &text)
{
    Dialer dialer = m_dialer;
    dialer.validateNumber(text);
    setDialer(dialer);
}

bool HomeWindowViewModel::validateNumber(const QString &number)
{
    Dialer dialer = m_dialer;
    const bool callable = dialer.validateNumber(number);
    setDialer(dialer);
    return callable;
}

void HomeWindowViewModel::resetDialer()
{
    Dialer dialer = m_dialer;
    dialer.display.clear();
    dialer.isInvalidNumber = false;
    setDialer(dialer);
}

void HomeWindowViewModel::setCallManagerErrorMessage(const QString &message, const QString &advice)
{
    const bool changed = std::exchange(m_callManagerErrorMessage, message) != message;
    if (std::exchange(m_callManagerErrorAdvice, advice) != advice || changed)
        Q_EMIT callManagerErrorMessageChanged();
}

void HomeWindowViewModel::confirmLaunch(CallTypes kind, const QString &value)
{
    QString scheme;
    QString text;
    switch (kind.kind()) {
    case CallTypes::messages:
        scheme = QStringLiteral("sms");
        text = tr("Texting %1");
        break;
    case CallTypes::mail:
        scheme = QStringLiteral("mailto");
        text = tr("Writing to %1");
        break;
    case CallTypes::facetime:
    case CallTypes::facetimeaudio:
        scheme = kind.urlPrefix().section(u':', 0, 0);
        text = tr("Calling %1");
        break;
    case CallTypes::telephone:
    case CallTypes::notRecognized:
        scheme = QStringLiteral("tel");
        text = tr("Calling %1");
        break;
    default:
        scheme = QStringLiteral("https");
        text = tr("Opening %1");
        break;
    }
    text = text.arg(value);
    if (const QString application = CallHandlersModel::applicationName(scheme);
        !application.isEmpty())
        text = tr("%1 with %2").arg(text, application);
    Q_EMIT launchSucceeded(text);
}

// Call actions.

void HomeWindowViewModel::makeCallFromDialer()
{
    Diagnostics::print(QStringLiteral("make call button pressed with: ") + m_dialer.display);
    if (validateNumber(m_dialer.display))
        makePhoneCall(m_dialer.display);
}

void HomeWindowViewModel::makeCallFromClipboard()
{
    const QString text = CallsManager::shared().clipboard().text();
    if (text.isEmpty())
        return;
    Diagnostics::print(QStringLiteral("make call button pressed with: ") + text);
    if (validateNumber(text)) {
        makePhoneCall(m_dialer.display);
        return;
    }
    launchTelco(trimmedMeetingAddress(text));
}

void HomeWindowViewModel::makePhoneCall(const QString &number)
{
    QPointer<HomeWindowViewModel> self(this);
    CallsManager::shared().makeCall(number, [self](const CallResult &result) {
        if (self)
            self->handlePhoneCallResult(result);
    });
}

void HomeWindowViewModel::makeCallInBrowser(CallTypes::Kind kind)
{
    Diagnostics::print(QStringLiteral("make call in browser button pressed with: ")
                       + caseName(kind));
    QPointer<HomeWindowViewModel> self(this);
    CallsManager::shared().openGoogleMeet(kind, [self](const CallResult &result) {
        if (self)
            self->handleMeetingResult(result);
    });
}

void HomeWindowViewModel::sendFromContact(const Contact &contact, const QString &label,
                                          CallTypes::Kind kind)
{
    Diagnostics::print(QStringLiteral("send button of type ") + caseName(kind)
                       + QStringLiteral(" for contact: ") + contact.fullName());
    using Launch = void (CallsManager::*)(const QString &, CallsManager::Completion);
    Launch launch = nullptr;
    switch (kind) {
    case CallTypes::telephone:
        launch = &CallsManager::makeCall;
        break;
    case CallTypes::facetime:
        launch = &CallsManager::makeFacetimeCall;
        break;
    case CallTypes::facetimeaudio:
        launch = &CallsManager::makeFacetimeAudioCall;
        break;
    case CallTypes::messages:
        launch = &CallsManager::sendText;
        break;
    case CallTypes::mail:
        launch = &CallsManager::sendEMail;
        break;
    default:
        return;
    }
    QPointer<HomeWindowViewModel> self(this);
    (CallsManager::shared()
     .*launch)(m_dialer.display, [self, contact, label, kind](const CallResult &result) {
        if (self)
            self->handleContactCallResult(result, contact, label, kind);
    });
}

void HomeWindowViewModel::relaunchCall(const QString &value, CallTypes::Kind kind)
{
    if (CallTypes(kind).isMeeting())
        launchTelco(value);
    else
        makePhoneCall(value);
}

void HomeWindowViewModel::launchTelco(const QString &address)
{
    resetDialer();
    QPointer<HomeWindowViewModel> self(this);
    CallsManager::shared().openTelco(address, [self, address](const CallResult &result) {
        if (self)
            self->handleTelcoResult(result, address);
    });
}

void HomeWindowViewModel::copyValueToClipboard(const QString &value)
{
    Diagnostics::print(QStringLiteral("copy value to clipboard button pressed with: ") + value);
    CallsManager::shared().copyToClipboard(value);
}

// Launch results.

void HomeWindowViewModel::handleFailure(const CallResult &result)
{
    const QString description = result.error().localizedDescription();
    Diagnostics::print(description);
    setCallManagerErrorMessage(
        description, CallHandlersModel::installHint(result.error().missingHandlerScheme()));
    Q_EMIT launchFailed(description);
}

void HomeWindowViewModel::record(const QString &destinationValue, CallTypes callType,
                                 const QString &contactID, const QString &destinationTag)
{
    m_recentCallsDataService->addRecentCall(destinationValue, callType, contactID, destinationTag);
    m_recentCallsDataService->fetchRecentCalls();
}

void HomeWindowViewModel::copyIfWanted(const QString &value)
{
    if (copyNumberURLToClipBoard())
        copyValueToClipboard(value);
}

void HomeWindowViewModel::handlePhoneCallResult(const CallResult &result)
{
    if (!result.isSuccess()) {
        handleFailure(result);
        return;
    }
    const QString &value = result.value();
    Diagnostics::print(QStringLiteral("call launced with number: ") + value);
    validateNumber(value);
    const ContactNumberMatch match = m_contactsDataService->contactForNumber(value);
    record(value, CallTypes::telephone, match.contact ? match.contact->id() : QString(),
           match.label);
    copyIfWanted(value);
    resetDialer();
    confirmLaunch(CallTypes::telephone, value);
}

void HomeWindowViewModel::handleContactCallResult(const CallResult &result, const Contact &contact,
                                                  const QString &label, CallTypes kind)
{
    if (!result.isSuccess()) {
        handleFailure(result);
        return;
    }
    QString prefix;
    switch (kind.kind()) {
    case CallTypes::facetime:
        prefix = QStringLiteral("facetime call with number: ");
        break;
    case CallTypes::facetimeaudio:
        prefix = QStringLiteral("facetime-audio call with number: ");
        break;
    case CallTypes::messages:
        prefix = QStringLiteral("text sent with number: ");
        break;
    default:
        prefix = QStringLiteral("call launced with number: ");
        break;
    }
    const QString &value = result.value();
    Diagnostics::print(prefix + value);
    validateNumber(value);
    record(value, kind, contact.id(), label);
    copyIfWanted(value);
    resetDialer();
    confirmLaunch(kind, value);
}

void HomeWindowViewModel::handleTelcoResult(const CallResult &result, const QString &address)
{
    if (!result.isSuccess()) {
        handleFailure(result);
        return;
    }
    record(address, CallsManager::recognizeTelcoType(address), {}, {});
    copyIfWanted(address);
    resetDialer();
    confirmLaunch(CallsManager::recognizeTelcoType(address), address);
}

void HomeWindowViewModel::handleMeetingResult(const CallResult &result)
{
    if (!result.isSuccess()) {
        handleFailure(result);
        return;
    }
    const QString &value = result.value();
    record(value, CallsManager::recognizeTelcoType(value), {}, {});
    copyIfWanted(value);
    resetDialer();
    confirmLaunch(CallsManager::recognizeTelcoType(value), value);
}

// History.

void HomeWindowViewModel::recentCallsChanged()
{
    m_allRecentCalls->setEntries(m_recentCallsDataService->savedRecents());
    refreshFilteredRecentCalls();
}

void HomeWindowViewModel::setSearchTextForRecents(const QString &text)
{
    if (std::exchange(m_searchTextForRecents, text) == text)
        return;
    Q_EMIT searchTextForRecentsChanged();
    refreshFilteredRecentCalls();
}

void HomeWindowViewModel::refreshFilteredRecentCalls()
{
    const QList<RecentCallEntity *> &all = m_allRecentCalls->entries();
    if (m_searchTextForRecents.isEmpty()) {
        m_filteredRecentCalls->setEntries(all);
        return;
    }
    const QString needle = m_searchTextForRecents.toLower();
    QList<RecentCallEntity *> found;
    for (RecentCallEntity *entry : all) {
        if (entry->wrappedDestinationValue().toLower().contains(needle))
            found.append(entry);
    }
    m_filteredRecentCalls->setEntries(found);
}

// Favourites.

void HomeWindowViewModel::setSelectedFavoriteTelco(FavoriteTelcoEntity *telco)
{
    if (m_selectedFavoriteTelco == telco)
        return;
    m_selectedFavoriteTelco = telco;
    Q_EMIT selectedFavoriteTelcoChanged();
}

void HomeWindowViewModel::favoriteContactsChanged()
{
    QList<Contact> contacts;
    ContactStoreManager &store = ContactStoreManager::shared();
    for (const FavoriteContactEntity *favorite : m_favoritesDataService->savedFavoriteContacts()) {
        const QString id = favorite->contactID().isEmpty() ? QStringLiteral("unknown type")
                                                           : favorite->contactID();
        if (std::optional<Contact> contact = store.fetchContact(id))
            contacts.append(*contact);
    }
    m_allFavoriteContacts->setContacts(contacts);
}

void HomeWindowViewModel::addFavoriteContact(const Contact &contact)
{
    if (!m_favoritesDataService->favoriteContacts(contact.id()).isEmpty()) {
        Diagnostics::print(
            QStringLiteral("Contact not added to favorites since it already exists"));
        return;
    }
    m_favoritesDataService->addFavoriteContact(contact.contact().givenName(),
                                               contact.contact().familyName(), contact.id());
}

void HomeWindowViewModel::moveFavoriteTelcos(const QList<int> &fromOffsets, int toOffset)
{
    QList<FavoriteTelcoEntity *> telcos = m_allFavoriteTelcos->telcos();
    QList<int> offsets = fromOffsets;
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    offsets.removeIf([&](int offset) { return offset < 0 || offset >= telcos.size(); });
    if (offsets.isEmpty())
        return;
    toOffset = std::clamp(toOffset, 0, int(telcos.size()));

    // The destination counts rows before the move, as a drop position does.
    QList<FavoriteTelcoEntity *> moved;
    int destination = toOffset;
    for (auto it = offsets.crbegin(); it != offsets.crend(); ++it) {
        moved.prepend(telcos.takeAt(*it));
        if (*it < toOffset)
            --destination;
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        telcos.insert(destination + i, moved.at(i));

    m_allFavoriteTelcos->setTelcos(telcos);
    FavoritesDataService::saveFavoriteTelcoOrder(telcos);
}

// Contacts.

void HomeWindowViewModel::startLoadingContacts()
{
    if (std::exchange(m_contactsLoadStarted, true))
        return;
    m_contactsDataService->loadContacts();
}

void HomeWindowViewModel::contactsChanged()
{
    // Folding the names of a large book takes a tenth of a second and more
    // (50,000 cards): the index is built on a pool thread, from the last one
    // so that only changed cards are folded again, and the lists change
    // when it is ready. The index of a newer book supersedes it.
    const quint64 indexing = ++m_contactsIndexing;
    QPointer<HomeWindowViewModel> self(this);
    QThreadPool::globalInstance()->start([self, indexing,
                                          contacts = m_contactsDataService->allContacts(),
                                          previous = m_allContactsIndex] {
        ContactSearch::Index index(contacts, previous);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, indexing, index = std::move(index)]() mutable {
                if (self && self->m_contactsIndexing == indexing)
                    self->contactsIndexed(std::move(index));
            },
            Qt::QueuedConnection);
    });
}

void HomeWindowViewModel::contactsIndexed(ContactSearch::Index index)
{
    m_allContactsIndex = std::move(index);
    m_allContacts->setContacts(m_allContactsIndex.contacts());
    m_contactChoices.retain(m_allContactsIndex.contacts());
    if (m_filteredContacts->contacts().isEmpty())
        setFilteredContacts(m_allContactsIndex);
    if (!m_searchTextForContacts.isEmpty())
        filterContacts();
    m_favoritesDataService->fetchFavoriteContacts();
    Q_EMIT contactsToShowChanged();
}

void HomeWindowViewModel::setFilteredContacts(ContactSearch::Index contacts)
{
    m_filteredContactsIndex = std::move(contacts);
    m_filteredContacts->setContacts(m_filteredContactsIndex.contacts());
    Q_EMIT contactsToShowChanged();
}

const ContactSearch::Index &HomeWindowViewModel::shownContacts() const
{
    return m_shouldSearchForContacts && !m_searchTextForContacts.isEmpty() ? m_filteredContactsIndex
                                                                           : m_allContactsIndex;
}

void HomeWindowViewModel::clearContactsPermissionError()
{
    if (!m_contactsPermissionError)
        return;
    m_contactsPermissionError.reset();
    Q_EMIT contactsPermissionErrorChanged();
}

QString HomeWindowViewModel::contactsPermissionErrorDescription() const
{
    return m_contactsPermissionError ? m_contactsPermissionError->description() : QString();
}

void HomeWindowViewModel::setSelectedContact(const Contact &contact)
{
    m_selectedContact = contact;
    Q_EMIT selectedContactChanged();
}

void HomeWindowViewModel::clearSelectedContact()
{
    if (!m_selectedContact)
        return;
    m_selectedContact.reset();
    Q_EMIT selectedContactChanged();
}

void HomeWindowViewModel::setSearchTextForContacts(const QString &text)
{
    if (std::exchange(m_searchTextForContacts, text) == text)
        return;
    m_preparedSearch.reset();
    m_contactsSearchAwaited = false;
    m_contactsSearchPause.start();
    Q_EMIT searchTextForContactsChanged();
    Q_EMIT contactsToShowChanged();
    // The search runs while the pause does; its result waits for the
    // pause's end, which then shows it without waiting for the search.
    if (!text.isEmpty())
        startContactsSearch();
}

void HomeWindowViewModel::setShouldSearchForContacts(bool on)
{
    if (std::exchange(m_shouldSearchForContacts, on) == on)
        return;
    Q_EMIT shouldSearchForContactsChanged();
    Q_EMIT contactsToShowChanged();
}

void HomeWindowViewModel::contactsSearchSettled()
{
    if (m_options.contactsSearchPauseEnded)
        m_options.contactsSearchPauseEnded(m_searchTextForContacts);
    const bool searching = !m_searchTextForContacts.isEmpty();
    setShouldSearchForContacts(searching);
    if (!searching)
        return;
    if (m_preparedSearch && m_preparedSearch->text == m_searchTextForContacts) {
        ContactSearch::Index found = std::move(m_preparedSearch->found);
        m_preparedSearch.reset();
        setFilteredContacts(std::move(found));
        return;
    }
    m_contactsSearchAwaited = true;
    if (!m_contactsSearchRunning)
        startContactsSearch();
}

void HomeWindowViewModel::filterContacts()
{
    m_preparedSearch.reset();
    m_contactsSearchAwaited = !m_contactsSearchPause.isActive();
    startContactsSearch();
}

void HomeWindowViewModel::startContactsSearch()
{
    if (m_contactsSearchRunning) {
        m_contactsSearchAgain = true;
        return;
    }
    // The search runs on a copy of the prepared list. A result is kept only
    // while its text is still the one in the field and its list the book's
    // last, so a slow older search can never replace the results of a newer
    // one.
    m_contactsSearchRunning = true;
    m_contactsSearchAgain = false;
    const ContactSearch::Index index = m_allContactsIndex;
    const QString text = m_searchTextForContacts;
    const auto beforeSearch = m_options.beforeContactsSearch;
    QPointer<HomeWindowViewModel> self(this);
    QThreadPool::globalInstance()->start([self, index, text, beforeSearch] {
        if (beforeSearch)
            beforeSearch(text);
        ContactSearch::Index found = index.filter(text);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, text, from = index.contacts(), found = std::move(found)]() mutable {
                if (self)
                    self->contactsSearched(text, from, std::move(found));
            },
            Qt::QueuedConnection);
    });
}

void HomeWindowViewModel::contactsSearched(const QString &text, const QList<Contact> &from,
                                           ContactSearch::Index found)
{
    m_contactsSearchRunning = false;
    const bool current
        = text == m_searchTextForContacts && from.isSharedWith(m_allContactsIndex.contacts());
    if (current && m_contactsSearchAwaited) {
        m_contactsSearchAwaited = false;
        setFilteredContacts(std::move(found));
    } else if (current) {
        m_preparedSearch = PreparedSearch { text, std::move(found) };
        Q_EMIT contactsSearchPrepared();
    } else if (!m_searchTextForContacts.isEmpty()) {
        m_contactsSearchAgain = true;
    }
    if (std::exchange(m_contactsSearchAgain, false) && !m_searchTextForContacts.isEmpty()
        && !m_preparedSearch)
        startContactsSearch();
}

QStringList HomeWindowViewModel::contactsToShow() const
{
    return shownContacts().initials();
}

QList<Contact> HomeWindowViewModel::contacts(const QString &initial, const QList<Contact> &contacts)
{
    return ContactSearch::contactsWithInitial(initial, contacts);
}

QList<Contact> HomeWindowViewModel::contactsWithInitial(const QString &initial) const
{
    return shownContacts().contactsWithInitial(initial);
}

// Quote, location and weather.

void HomeWindowViewModel::setRandomQuote(const QString &quote)
{
    if (std::exchange(m_randomQuote, quote) != quote)
        Q_EMIT randomQuoteChanged();
}

void HomeWindowViewModel::coordinatesChanged()
{
    m_currentLocation = m_corelocationDataService->coordinates();
    Q_EMIT currentLocationChanged();
    if (m_currentLocation.isValid())
        m_weatherInfoService->fetchWeatherInfo(m_currentLocation.latitude(),
                                               m_currentLocation.longitude());
}

void HomeWindowViewModel::startWelcomeServices()
{
    if (std::exchange(m_welcomeServicesStarted, true))
        return;
    if (!m_options.weather.lookUpKeyAtOnce)
        m_weatherInfoService->loadWeatherApiKey();
    if (!m_options.location.checkAtOnce)
        m_corelocationDataService->checkLocationServices();
    m_randomQuoteDataService->startFirstRequest();
}

void HomeWindowViewModel::weatherDocumentChanged()
{
    const std::optional<WeatherInfo> &document = m_weatherInfoService->weatherInfo();
    if (!document)
        return;
    std::optional<WeatherInfoViewModel> presentation
        = WeatherInfoViewModel::from(*document, m_options.now());
    if (!presentation)
        return;
    m_weatherInfo = std::move(presentation);
    Q_EMIT weatherInfoChanged();
    Q_EMIT weatherInfoAnimated();
}

void HomeWindowViewModel::startWeatherTimer()
{
    if (!updateWeatherInfoEveryHour())
        return;
    m_weatherTimer.start();
}

void HomeWindowViewModel::weatherTimerTick()
{
    if (!updateWeatherInfoEveryHour())
        return;
    QMetaObject::invokeMethod(m_corelocationDataService,
                              &CoreLocationDataService::checkLocationServices,
                              Qt::QueuedConnection);
}
