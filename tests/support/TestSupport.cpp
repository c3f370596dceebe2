// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "FakeSecretStore.h"
#include "LoopbackHttpServer.h"
#include "NmeaPositionSources.h"
#include "TestMain.h"
#include "calls/CallsManager.h"
#include "platform/StoredPreferences.h"
#include "store/CoreDataManager.h"
#include "welcome/PositionSourceProvider.h"
#include "welcome/RandomQuoteDataService.h"
#include "welcome/RandomQuoteSayings.h"
#include "welcome/ReverseGeocoder.h"
#include "welcome/WeatherLocation.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A desktop that cannot locate the user; it counts the checks.
class NoLocation final : public PositionSourceProvider
{
public:
    explicit NoLocation(std::shared_ptr<int> checks)
        : m_checks(std::move(checks))
    {
    }
    bool locationServicesEnabled() const override
    {
        ++*m_checks;
        return false;
    }
    QGeoPositionInfoSource *createSource(QObject *) override { return nullptr; }

private:
    std::shared_ptr<int> m_checks;
};

} // namespace

TestSupport::TestSupport(QObject *parent)
    : QObject(parent)
{
}

TestSupport::~TestSupport()
{
    m_viewModel.reset();
}

void TestSupport::releaseViewModel()
{
    // The last test's screens go first: they are deleted later, and would
    // otherwise see their view model vanish under them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_viewModel.reset();
}

void TestSupport::clearPreferences()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

QVariant TestSupport::storedValue(const QString &key) const
{
    const QSettings settings;
    return settings.contains(key) ? settings.value(key) : QVariant();
}

void TestSupport::useFakePlatform()
{
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
}

QStringList TestSupport::openedUrls() const
{
    return m_platform ? m_platform->urlOpener->opened : QStringList();
}

QString TestSupport::reviewFile(const QString &name) const
{
    QString folder = qEnvironmentVariable("RINGLOFT_REVIEW_DIR");
    if (folder.isEmpty())
        folder = RingloftTest::home() + QStringLiteral("/review");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString TestSupport::clipboardText() const
{
    return m_platform ? m_platform->clipboard->contents : QString();
}

void TestSupport::setClipboardText(const QString &text)
{
    if (m_platform)
        m_platform->clipboard->contents = text;
}

int TestSupport::clipboardWrites() const
{
    return m_platform ? m_platform->clipboard->writes : 0;
}

void TestSupport::setBrowserFailure(const QString &failure)
{
    if (m_platform)
        m_platform->chromium->failure = failure;
}

QStringList TestSupport::browserOpenedUrls() const
{
    QStringList urls;
    if (m_platform) {
        for (const QUrl &url : std::as_const(m_platform->chromium->opened))
            urls.append(url.toString());
    }
    return urls;
}

void TestSupport::writeContact(const QString &uid, const QString &familyName,
                               const QString &givenName, const QString &organization,
                               const QString &phone)
{
    QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + uid
        + QStringLiteral("\r\nN:") + familyName + u';' + givenName + QStringLiteral(";;;\r\n");
    const QString fullName = QStringList { givenName, familyName }.join(u' ').trimmed();
    if (!fullName.isEmpty())
        card += QStringLiteral("FN:") + fullName + QStringLiteral("\r\n");
    if (!organization.isEmpty())
        card += QStringLiteral("ORG:") + organization + QStringLiteral("\r\n");
    if (!phone.isEmpty())
        card += QStringLiteral("TEL;TYPE=CELL:") + phone + QStringLiteral("\r\n");
    card += QStringLiteral("END:VCARD\r\n");
    RingloftTest::writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QStringLiteral("/contacts/personal/") + uid
                                + QStringLiteral(".vcf"),
                            card.toUtf8());
}

void TestSupport::installApplication(const QString &desktopId, const QString &name,
                                     const QString &icon, const QStringList &schemes)
{
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name
        + QStringLiteral("\nExec=true %u\nMimeType=");
    for (const QString &scheme : schemes)
        entry += QStringLiteral("x-scheme-handler/") + scheme + u';';
    entry += u'\n';
    if (!icon.isEmpty())
        entry += QStringLiteral("Icon=") + icon + u'\n';
    RingloftTest::writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                                + u'/' + desktopId,
                            entry.toUtf8());
}

QString TestSupport::quoteText()
{
    return QStringLiteral("Poco a poco se anda lejos.");
}

QDateTime TestSupport::fixedNow()
{
    return QDateTime(QDate(2024, 6, 1), QTime(14, 30));
}

QStringList TestSupport::builtInSayings(const QString &languageLocale)
{
    return RandomQuoteSayings::sayings(RandomQuoteDataService::quoteLanguage(languageLocale));
}

HomeWindowViewModel *TestSupport::createViewModel(int welcomeTimerMs, bool withWeather,
                                                  bool withQuoteService)
{
    releaseViewModel();
    useFakePlatform();
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/qml-store-")
                                 + QString::number(++m_databases) + QStringLiteral(".sqlite"));
    if (!m_server)
        m_server = std::make_unique<LoopbackHttpServer>();
    if (withWeather) {
        QFile fixture(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/onecall-madrid.json"));
        if (!fixture.open(QIODevice::ReadOnly))
            qFatal("cannot read the weather fixture %s", qPrintable(fixture.fileName()));
        const QByteArray weather = fixture.readAll();
        const QByteArray quote = R"({"language":"es","text":")" + quoteText().toUtf8() + R"("})";
        m_server->setHandler([weather, quote](const LoopbackHttpServer::Request &request) {
            if (request.target.startsWith("/randomquote/"))
                return LoopbackHttpServer::Response { 200, quote };
            if (request.target.startsWith("/data/3.0/onecall?"))
                return LoopbackHttpServer::Response { 200, weather };
            if (request.target.startsWith("/reverse?"))
                return LoopbackHttpServer::Response {
                    200, R"({"address":{"city":"Madrid","country":"España"}})"
                };
            return LoopbackHttpServer::Response { 404, {} };
        });
    } else {
        m_server->setHandler([](const LoopbackHttpServer::Request &) {
            return LoopbackHttpServer::Response { 404, {} };
        });
    }

    // A key of its own keeps the weather service away from the keyring.
    if (qEnvironmentVariableIsEmpty("WEATHER_API_KEY"))
        qputenv("WEATHER_API_KEY", "qml-test-key");
    HomeWindowViewModel::Options options;
    options.welcomeTimerInterval = welcomeTimerMs > 0
        ? std::chrono::milliseconds(welcomeTimerMs)
        : std::chrono::milliseconds(std::chrono::hours(1));
    options.weather.baseUrl = m_server->baseUrl();
    if (withQuoteService)
        options.quote.baseUrl = m_server->baseUrl();
    if (withWeather) {
        auto sources = std::make_shared<NmeaPositionSources>();
        sources->fixes = { QGeoCoordinate(40.4168, -3.7038) };
        options.location.positionSources = std::move(sources);
        options.location.geocoder = std::make_shared<NominatimGeocoder>(
            NominatimGeocoder::Parts { nullptr, m_server->baseUrl() });
        options.now = [] { return fixedNow(); };
    } else {
        options.location.positionSources = std::make_shared<NoLocation>(m_locationChecks);
    }
    m_viewModel = std::make_unique<HomeWindowViewModel>(std::move(options));
    QJSEngine::setObjectOwnership(m_viewModel.get(), QJSEngine::CppOwnership);
    return m_viewModel.get();
}

HomeWindowViewModel *TestSupport::createViewModelWithoutKey(const QString &weatherLocation)
{
    releaseViewModel();
    useFakePlatform();
    CoreDataManager::resetShared(RingloftTest::home() + QStringLiteral("/qml-store-")
                                 + QString::number(++m_databases) + QStringLiteral(".sqlite"));
    QFile::remove(FilePlaceCache::defaultPath());
    StoredPreferences().setWeatherLocation(weatherLocation);
    qunsetenv("WEATHER_API_KEY");

    auto read = [](const char *name) {
        QFile fixture(QStringLiteral(RINGLOFT_WELCOME_FIXTURES "/") + QLatin1String(name));
        if (!fixture.open(QIODevice::ReadOnly))
            qFatal("cannot read the fixture %s", qPrintable(fixture.fileName()));
        return fixture.readAll();
    };
    const QByteArray forecast = read("openmeteo-madrid.json");
    const QByteArray place = read("nominatim-search-madrid.json");
    m_server = std::make_unique<LoopbackHttpServer>(
        [forecast, place](const LoopbackHttpServer::Request &request) {
            if (request.target.startsWith("/v1/forecast?"))
                return LoopbackHttpServer::Response { 200, forecast };
            if (request.target.startsWith("/search?"))
                return LoopbackHttpServer::Response { 200, place };
            return LoopbackHttpServer::Response { 404, {} };
        });

    *m_locationChecks = 0;
    HomeWindowViewModel::Options options;
    options.welcomeTimerInterval = std::chrono::hours(1);
    options.weather.baseUrl = m_server->baseUrl();
    options.weather.openMeteoBaseUrl = m_server->baseUrl();
    options.weather.secretStore = std::make_shared<FakeSecretStore>(); // holds no key
    options.location.positionSources = std::make_shared<NoLocation>(m_locationChecks);
    options.location.geocoder = std::make_shared<NominatimGeocoder>(
        NominatimGeocoder::Parts { nullptr, m_server->baseUrl() });
    options.now = [] { return fixedNow(); };
    m_viewModel = std::make_unique<HomeWindowViewModel>(std::move(options));
    QJSEngine::setObjectOwnership(m_viewModel.get(), QJSEngine::CppOwnership);
    return m_viewModel.get();
}

QStringList TestSupport::serverRequestPaths() const
{
    QStringList paths;
    if (m_server) {
        for (const auto &request : m_server->requests())
            paths.append(QString::fromLatin1(request.target.left(request.target.indexOf('?'))));
    }
    return paths;
}

void TestSupport::setUrlHandOverSucceeds(bool succeeds)
{
    if (m_platform)
        m_platform->urlOpener->handOverSucceeds = succeeds;
}

void TestSupport::captureDiagnostics()
{
    m_diagnostics.reset();
    m_diagnostics = std::make_unique<DiagnosticsCapture>();
}

QStringList TestSupport::diagnostics() const
{
    return m_diagnostics ? m_diagnostics->lines() : QStringList();
}

void TestSupport::setHandledSchemes(const QStringList &schemes)
{
    if (m_platform)
        m_platform->urlOpener->handledSchemes = QSet<QString>(schemes.cbegin(), schemes.cend());
}

int TestSupport::locationChecks() const
{
    return *m_locationChecks;
}

bool TestSupport::isWeatherTimerRunning() const
{
    return m_viewModel && m_viewModel->isWeatherTimerRunning();
}

void TestSupport::destroyViewModel()
{
    releaseViewModel();
}
