// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactChoices.h"
#include "ContactsListModel.h"
#include "Dialer.h"
#include "FavoriteTelcosListModel.h"
#include "RecentCallsListModel.h"
#include "calls/CallTypes.h"
#include "calls/CallsManagerError.h"
#include "contacts/Contact.h"
#include "contacts/ContactSearch.h"
#include "contacts/ContactStoreManagerError.h"
#include "contacts/ContactsDataService.h"
#include "platform/StoredPreferences.h"
#include "store/FavoritesDataService.h"
#include "store/RecentCallsDataService.h"
#include "welcome/CoreLocationDataService.h"
#include "welcome/RandomQuoteDataService.h"
#include "welcome/WeatherInfoDataService.h"
#include "welcome/WeatherInfoViewModel.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// The state behind the home window: which section is shown, the dial pad,
// the last launch error, mirrors of every data service, and every call the
// user can start. The screens read it and call it; they never observe the
// services themselves.
class HomeWindowViewModel : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool fixedQuoteOnStartup READ fixedQuoteOnStartup WRITE setFixedQuoteOnStartup NOTIFY
                   fixedQuoteOnStartupChanged FINAL)
    Q_PROPERTY(bool copyNumberURLToClipBoard READ copyNumberURLToClipBoard WRITE
                   setCopyNumberURLToClipBoard NOTIFY copyNumberURLToClipBoardChanged FINAL)
    Q_PROPERTY(bool updateWeatherInfoEveryHour READ updateWeatherInfoEveryHour WRITE
                   setUpdateWeatherInfoEveryHour NOTIFY updateWeatherInfoEveryHourChanged FINAL)
    Q_PROPERTY(QString languageLocale READ languageLocale CONSTANT FINAL)

    Q_PROPERTY(FavoritesDataService *favoritesDataService READ favoritesDataService CONSTANT FINAL)
    Q_PROPERTY(
        RecentCallsDataService *recentCallsDataService READ recentCallsDataService CONSTANT FINAL)
    Q_PROPERTY(ContactsDataService *contactsDataService READ contactsDataService CONSTANT FINAL)
    Q_PROPERTY(
        RandomQuoteDataService *randomQuoteDataService READ randomQuoteDataService CONSTANT FINAL)
    Q_PROPERTY(WeatherInfoDataService *weatherInfoService READ weatherInfoService CONSTANT FINAL)
    Q_PROPERTY(CoreLocationDataService *corelocationDataService READ corelocationDataService
                   CONSTANT FINAL)

    Q_PROPERTY(bool isWelcomeShown READ isWelcomeShown WRITE setIsWelcomeShown NOTIFY
                   isWelcomeShownChanged FINAL)
    Q_PROPERTY(bool isDialerShown READ isDialerShown WRITE setIsDialerShown NOTIFY
                   isDialerShownChanged FINAL)
    Q_PROPERTY(bool isRecentsShown READ isRecentsShown WRITE setIsRecentsShown NOTIFY
                   isRecentsShownChanged FINAL)
    Q_PROPERTY(bool isFavoritesShown READ isFavoritesShown WRITE setIsFavoritesShown NOTIFY
                   isFavoritesShownChanged FINAL)
    Q_PROPERTY(bool isContactsShown READ isContactsShown WRITE setIsContactsShown NOTIFY
                   isContactsShownChanged FINAL)
    Q_PROPERTY(bool isSettingsShown READ isSettingsShown WRITE setIsSettingsShown NOTIFY
                   isSettingsShownChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

    Q_PROPERTY(Dialer dialer READ dialer WRITE setDialer NOTIFY dialerChanged FINAL)
    Q_PROPERTY(QString dialerDisplayText READ dialerDisplayText WRITE setDialerDisplayText NOTIFY
                   dialerChanged FINAL)
    Q_PROPERTY(QString callManagerErrorMessage READ callManagerErrorMessage NOTIFY
                   callManagerErrorMessageChanged FINAL)
    Q_PROPERTY(QString callManagerErrorAdvice READ callManagerErrorAdvice NOTIFY
                   callManagerErrorMessageChanged FINAL)

    Q_PROPERTY(RecentCallsListModel *allRecentCalls READ allRecentCalls CONSTANT FINAL)
    Q_PROPERTY(RecentCallsListModel *filteredRecentCalls READ filteredRecentCalls CONSTANT FINAL)
    Q_PROPERTY(QString searchTextForRecents READ searchTextForRecents WRITE setSearchTextForRecents
                   NOTIFY searchTextForRecentsChanged FINAL)
    Q_PROPERTY(ContactsListModel *allFavoriteContacts READ allFavoriteContacts CONSTANT FINAL)
    Q_PROPERTY(FavoriteTelcosListModel *allFavoriteTelcos READ allFavoriteTelcos CONSTANT FINAL)
    Q_PROPERTY(
        QList<FavoriteActionEntity *> allFavoriteActions READ allFavoriteActions CONSTANT FINAL)
    Q_PROPERTY(FavoriteTelcoEntity *selectedFavoriteTelco READ selectedFavoriteTelco WRITE
                   setSelectedFavoriteTelco NOTIFY selectedFavoriteTelcoChanged FINAL)
    Q_PROPERTY(ContactsListModel *allContacts READ allContacts CONSTANT FINAL)
    Q_PROPERTY(ContactsListModel *filteredContacts READ filteredContacts CONSTANT FINAL)
    Q_PROPERTY(QString contactsPermissionErrorDescription READ contactsPermissionErrorDescription
                   NOTIFY contactsPermissionErrorChanged FINAL)
    Q_PROPERTY(bool accessContactsPermission READ accessContactsPermission NOTIFY
                   accessContactsPermissionChanged FINAL)
    Q_PROPERTY(Contact selectedContact READ selectedContact WRITE setSelectedContact NOTIFY
                   selectedContactChanged FINAL)
    Q_PROPERTY(bool hasSelectedContact READ hasSelectedContact NOTIFY selectedContactChanged FINAL)
    Q_PROPERTY(QString searchTextForContacts READ searchTextForContacts WRITE
                   setSearchTextForContacts NOTIFY searchTextForContactsChanged FINAL)
    Q_PROPERTY(bool shouldSearchForContacts READ shouldSearchForContacts NOTIFY
                   shouldSearchForContactsChanged FINAL)
    Q_PROPERTY(QStringList contactsToShow READ contactsToShow NOTIFY contactsToShowChanged FINAL)

    Q_PROPERTY(QString randomQuote READ randomQuote NOTIFY randomQuoteChanged FINAL)
    Q_PROPERTY(
        WeatherInfoViewModel weatherInfo READ weatherInfoValue NOTIFY weatherInfoChanged FINAL)
    Q_PROPERTY(bool hasWeatherInfo READ hasWeatherInfo NOTIFY weatherInfoChanged FINAL)
    Q_PROPERTY(int updateWeatherInfoDelay READ updateWeatherInfoDelay CONSTANT FINAL)
    Q_PROPERTY(QString corelocationPermissionError READ corelocationPermissionError NOTIFY
                   corelocationPermissionErrorChanged FINAL)
    Q_PROPERTY(
        QGeoCoordinate currentLocation READ currentLocation NOTIFY currentLocationChanged FINAL)
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged FINAL)
    Q_PROPERTY(QString countryName READ countryName NOTIFY countryNameChanged FINAL)
    // What the welcome screen says in the weather card's place when no
    // coordinate could be had; empty otherwise.
    Q_PROPERTY(QString weatherLocationHint READ weatherLocationHint NOTIFY
                   weatherLocationHintChanged FINAL)
    // The weather comes from Open-Meteo, whose licence asks for its credit.
    Q_PROPERTY(bool weatherFromOpenMeteo READ weatherFromOpenMeteo NOTIFY
                   weatherFromOpenMeteoChanged FINAL)

public:
    // What tests replace; the defaults are the application's own.
    struct Options
    {
        std::chrono::milliseconds welcomeTimerInterval = std::chrono::seconds(1);
        std::chrono::milliseconds contactsSearchPause = std::chrono::milliseconds(500);
        std::chrono::milliseconds weatherTimerInterval = std::chrono::seconds(3600);
        WeatherInfoDataService::Parts weather;
        CoreLocationDataService::Parts location;
        RandomQuoteDataService::Parts quote;
        // The present moment, for the weather icons and the screens.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // Runs on the search thread before each contacts search.
        std::function<void(const QString &searchText)> beforeContactsSearch;
        // Runs on the main thread as the contacts search's pause ends.
        std::function<void(const QString &searchText)> contactsSearchPauseEnded;
        // The contacts load when startLoadingContacts() is called rather than
        // as the view model is made: the application starts it once its
        // window has shown, so that a large book does not slow the window.
        bool loadContactsWhenAsked = false;
    };

    explicit HomeWindowViewModel(QObject *parent = nullptr);
    explicit HomeWindowViewModel(Options options, QObject *parent = nullptr);
    ~HomeWindowViewModel() override;

    // Starts loading the contacts, if they are not loaded or loading yet.
    void startLoadingContacts();
    // Starts, once, what the welcome screen shows and the options had wait
    // as the view model was made: the weather key's lookup, the first look
    // for where the user is and the quote service's first request.
    void startWelcomeServices();

    bool fixedQuoteOnStartup() const { return m_preferences.fixedQuoteOnStartup(); }
    bool copyNumberURLToClipBoard() const { return m_preferences.copyNumberURLToClipBoard(); }
    bool updateWeatherInfoEveryHour() const { return m_preferences.updateWeatherInfoEveryHour(); }
    void setFixedQuoteOnStartup(bool on) { m_preferences.setFixedQuoteOnStartup(on); }
    void setCopyNumberURLToClipBoard(bool on) { m_preferences.setCopyNumberURLToClipBoard(on); }
    void setUpdateWeatherInfoEveryHour(bool on) { m_preferences.setUpdateWeatherInfoEveryHour(on); }
    QString languageLocale() const { return m_languageLocale; }
    // The first of the system's preferred languages ("es-ES"), empty when it
    // lists none (the C locale).
    static QString preferredLanguage(const QStringList &uiLanguages);
    // The present moment as the view model sees it (Options::now): what
    // the weather icons were chosen for, and what the screens show.
    Q_INVOKABLE QDateTime now() const { return m_options.now(); }

    FavoritesDataService *favoritesDataService() const { return m_favoritesDataService; }
    RecentCallsDataService *recentCallsDataService() const { return m_recentCallsDataService; }
    ContactsDataService *contactsDataService() const { return m_contactsDataService; }
    RandomQuoteDataService *randomQuoteDataService() const { return m_randomQuoteDataService; }
    WeatherInfoDataService *weatherInfoService() const { return m_weatherInfoService; }
    CoreLocationDataService *corelocationDataService() const { return m_corelocationDataService; }

    bool isWelcomeShown() const { return m_isWelcomeShown; }
    bool isDialerShown() const { return m_isDialerShown; }
    bool isRecentsShown() const { return m_isRecentsShown; }
    bool isFavoritesShown() const { return m_isFavoritesShown; }
    bool isContactsShown() const { return m_isContactsShown; }
    bool isSettingsShown() const { return m_isSettingsShown; }
    int count() const { return m_count; }
    void setIsWelcomeShown(bool shown);
    // At most one section is shown: showing one hides the others.
    void setIsDialerShown(bool shown);
    void setIsRecentsShown(bool shown);
    void setIsFavoritesShown(bool shown);
    void setIsContactsShown(bool shown);
    void setIsSettingsShown(bool shown);

    const Dialer &dialer() const { return m_dialer; }
    void setDialer(const Dialer &dialer);
    QString dialerDisplayText() const { return m_dialer.display; }
    // Stores the text and checks it as a number, in one change.
    void setDialerDisplayText(const QString &text);
    QString callManagerErrorMessage() const { return m_callManagerErrorMessage; }
    // What to install when the last failure was that no application takes
    // the link; empty otherwise.
    QString callManagerErrorAdvice() const { return m_callManagerErrorAdvice; }

    RecentCallsListModel *allRecentCalls() const { return m_allRecentCalls; }
    // The history entries whose value contains the search text, ignoring
    // case; all of them while the text is empty.
    RecentCallsListModel *filteredRecentCalls() const { return m_filteredRecentCalls; }
    QString searchTextForRecents() const { return m_searchTextForRecents; }
    void setSearchTextForRecents(const QString &text);
    ContactsListModel *allFavoriteContacts() const { return m_allFavoriteContacts; }
    FavoriteTelcosListModel *allFavoriteTelcos() const { return m_allFavoriteTelcos; }
    QList<FavoriteActionEntity *> allFavoriteActions() const { return {}; }
    FavoriteTelcoEntity *selectedFavoriteTelco() const { return m_selectedFavoriteTelco; }
    void setSelectedFavoriteTelco(FavoriteTelcoEntity *telco);
    ContactsListModel *allContacts() const { return m_allContacts; }
    ContactsListModel *filteredContacts() const { return m_filteredContacts; }
    const std::optional<ContactStoreManagerError> &contactsPermissionError() const
    {
        return m_contactsPermissionError;
    }
    QString contactsPermissionErrorDescription() const;
    bool accessContactsPermission() const { return m_accessContactsPermission; }
    // The contacts alert was closed: the error is put away until the
    // contacts service publishes another.
    Q_INVOKABLE void clearContactsPermissionError();
    Contact selectedContact() const { return m_selectedContact.value_or(Contact()); }
    bool hasSelectedContact() const { return m_selectedContact.has_value(); }
    void setSelectedContact(const Contact &contact);
    Q_INVOKABLE void clearSelectedContact();
    QString searchTextForContacts() const { return m_searchTextForContacts; }
    void setSearchTextForContacts(const QString &text);
    bool shouldSearchForContacts() const { return m_shouldSearchForContacts; }
    // The sections of the contacts list: the initials of the contacts shown.
    QStringList contactsToShow() const;
    // The contacts of `contacts` filed under `initial`.
    static QList<Contact> contacts(const QString &initial, const QList<Contact> &contacts);
    // The same for the list the contacts screen shows.
    Q_INVOKABLE QList<Contact> contactsWithInitial(const QString &initial) const;
    // Every contact, with its search keys.
    const ContactSearch::Index &allContactsIndex() const { return m_allContactsIndex; }
    // The search's last result, with its search keys.
    const ContactSearch::Index &filteredContactsIndex() const { return m_filteredContactsIndex; }
    // The result for the text in the field, found while the search's pause
    // runs and published as it ends; none when there is none waiting.
    const ContactSearch::Index *preparedContactsSearch() const
    {
        return m_preparedSearch ? &m_preparedSearch->found : nullptr;
    }
    // What was chosen on each contact's card, kept while the cards come
    // and go.
    ContactChoices &contactChoices() { return m_contactChoices; }

    QString randomQuote() const { return m_randomQuote; }
    const std::optional<WeatherInfoViewModel> &weatherInfo() const { return m_weatherInfo; }
    WeatherInfoViewModel weatherInfoValue() const
    {
        return m_weatherInfo.value_or(WeatherInfoViewModel());
    }
    bool hasWeatherInfo() const { return m_weatherInfo.has_value(); }
    int updateWeatherInfoDelay() const { return 3600; }
    QString corelocationPermissionError() const { return m_corelocationPermissionError; }
    QGeoCoordinate currentLocation() const { return m_currentLocation; }
    QString cityName() const { return m_cityName; }
    QString countryName() const { return m_countryName; }
    QString weatherLocationHint() const { return m_weatherLocationHint; }
    bool weatherFromOpenMeteo() const { return m_weatherFromOpenMeteo; }

    // Call actions.
    Q_INVOKABLE void makeCallFromDialer();
    Q_INVOKABLE void makeCallFromClipboard();
    Q_INVOKABLE void makeCallInBrowser(CallTypes::Kind kind);
    Q_INVOKABLE void sendFromContact(const Contact &contact, const QString &label,
                                     CallTypes::Kind kind);
    Q_INVOKABLE void relaunchCall(const QString &value, CallTypes::Kind kind);
    Q_INVOKABLE void launchTelco(const QString &address);
    Q_INVOKABLE void copyValueToClipboard(const QString &value);

    // Data operations.
    Q_INVOKABLE void filterContacts();
    Q_INVOKABLE void startWeatherTimer();
    // Stops the hourly refresh; the weather shown stays.
    void cancelWeatherTimer() { m_weatherTimer.stop(); }
    bool isWeatherTimerRunning() const { return m_weatherTimer.isActive(); }
    bool isWelcomeTimerRunning() const { return m_welcomeTimer.isActive(); }
    Q_INVOKABLE void addFavoriteContact(const Contact &contact);
    Q_INVOKABLE void moveFavoriteTelcos(const QList<int> &fromOffsets, int toOffset);

Q_SIGNALS:
    void fixedQuoteOnStartupChanged();
    void copyNumberURLToClipBoardChanged();
    void updateWeatherInfoEveryHourChanged();
    void isWelcomeShownChanged();
    void isDialerShownChanged();
    void isRecentsShownChanged();
    void isFavoritesShownChanged();
    void isContactsShownChanged();
    void isSettingsShownChanged();
    void countChanged();
    void dialerChanged();
    void callManagerErrorMessageChanged();
    // A launch failed; emitted for every failure, the same one again too,
    // after callManagerErrorMessage holds its message.
    void launchFailed(const QString &message);
    // A launch was handed over: `confirmation` says to what, in a few words
    // ("Calling 600 123 456 with KDE Connect").
    void launchSucceeded(const QString &confirmation);
    void searchTextForRecentsChanged();
    void selectedFavoriteTelcoChanged();
    void contactsPermissionErrorChanged();
    void accessContactsPermissionChanged();
    void selectedContactChanged();
    void searchTextForContactsChanged();
    void shouldSearchForContactsChanged();
    void contactsToShowChanged();
    // A result waits for the end of the search's pause:
    // preparedContactsSearch().
    void contactsSearchPrepared();
    void randomQuoteChanged();
    void weatherInfoChanged();
    // A new weather presentation arrived: the weather card animates to it
    // with a spring (response 0.55 s, damping fraction 0.825).
    void weatherInfoAnimated();
    void corelocationPermissionErrorChanged();
    void currentLocationChanged();
    void cityNameChanged();
    void countryNameChanged();
    void weatherLocationHintChanged();
    void weatherFromOpenMeteoChanged();

private:
    void createServices();
    void subscribeToServices();
    void startWelcomeTimer();
    void welcomeTimerTick();
    void weatherTimerTick();

    void showSection(bool HomeWindowViewModel::*flag, bool shown);
    void setCount(int count);
    void setCallManagerErrorMessage(const QString &message, const QString &advice = {});
    // Says, briefly, where a launch that succeeded went.
    void confirmLaunch(CallTypes kind, const QString &value);
    void setShouldSearchForContacts(bool on);
    void setRandomQuote(const QString &quote);
    void setFilteredContacts(ContactSearch::Index contacts);
    // The list the contacts screen shows: the search's result while
    // searching, every contact otherwise.
    const ContactSearch::Index &shownContacts() const;
    void refreshFilteredRecentCalls();
    void contactsSearchSettled();
    void startContactsSearch();
    void contactsSearched(const QString &text, const QList<Contact> &from,
                          ContactSearch::Index found);

    // Dial pad.
    bool validateNumber(const QString &number);
    void resetDialer();

    // Launch results. Each arrives once the desktop has answered; nothing
    // is recorded or copied before.
    void makePhoneCall(const QString &number);
    void handlePhoneCallResult(const CallResult &result);
    void handleContactCallResult(const CallResult &result, const Contact &contact,
                                 const QString &label, CallTypes kind);
    void handleTelcoResult(const CallResult &result, const QString &address);
    void handleMeetingResult(const CallResult &result);
    void handleFailure(const CallResult &result);
    void record(const QString &destinationValue, CallTypes callType, const QString &contactID,
                const QString &destinationTag);
    void copyIfWanted(const QString &value);

    // Service mirrors.
    void recentCallsChanged();
    void contactsChanged();
    // The lists and the search take the book's new index.
    void contactsIndexed(ContactSearch::Index index);
    void favoriteContactsChanged();
    void coordinatesChanged();
    void weatherDocumentChanged();

    Options m_options;
    StoredPreferences m_preferences;
    QString m_languageLocale;

    FavoritesDataService *m_favoritesDataService = nullptr;
    RecentCallsDataService *m_recentCallsDataService = nullptr;
    ContactsDataService *m_contactsDataService = nullptr;
    CoreLocationDataService *m_corelocationDataService = nullptr;
    WeatherInfoDataService *m_weatherInfoService = nullptr;
    RandomQuoteDataService *m_randomQuoteDataService = nullptr;

    bool m_isWelcomeShown = true;
    bool m_isDialerShown = false;
    bool m_isRecentsShown = false;
    bool m_isFavoritesShown = false;
    bool m_isContactsShown = false;
    bool m_isSettingsShown = false;
    int m_count = 0;
    QTimer m_welcomeTimer;

    Dialer m_dialer;
    QString m_callManagerErrorMessage;
    QString m_callManagerErrorAdvice;

    RecentCallsListModel *m_allRecentCalls;
    RecentCallsListModel *m_filteredRecentCalls;
    QString m_searchTextForRecents;
    ContactsListModel *m_allFavoriteContacts;
    FavoriteTelcosListModel *m_allFavoriteTelcos;
    QPointer<FavoriteTelcoEntity> m_selectedFavoriteTelco;
    ContactsListModel *m_allContacts;
    ContactsListModel *m_filteredContacts;
    ContactSearch::Index m_allContactsIndex;
    // Counts the books indexed, so that an index of an older one is dropped.
    quint64 m_contactsIndexing = 0;
    bool m_contactsLoadStarted = false;
    bool m_welcomeServicesStarted = false;
    ContactSearch::Index m_filteredContactsIndex;
    std::optional<ContactStoreManagerError> m_contactsPermissionError;
    bool m_accessContactsPermission = false;
    std::optional<Contact> m_selectedContact;
    QString m_searchTextForContacts;
    bool m_shouldSearchForContacts = false;
    QTimer m_contactsSearchPause;
    // One search runs at a time; text typed meanwhile is searched after it.
    bool m_contactsSearchRunning = false;
    bool m_contactsSearchAgain = false;
    // The pause for the text has ended: its result is published as it comes.
    bool m_contactsSearchAwaited = false;
    struct PreparedSearch
    {
        QString text;
        ContactSearch::Index found;
    };
    std::optional<PreparedSearch> m_preparedSearch;
    ContactChoices m_contactChoices;

    QString m_randomQuote;
    std::optional<WeatherInfoViewModel> m_weatherInfo;
    QTimer m_weatherTimer;
    QString m_corelocationPermissionError;
    QGeoCoordinate m_currentLocation;
    QString m_cityName;
    QString m_countryName;
    QString m_weatherLocationHint;
    bool m_weatherFromOpenMeteo = false;
};
