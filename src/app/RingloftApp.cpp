// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingloftApp.h"

#include "AppLog.h"
#include "SearchProviders.h"
#include "SingleInstance.h"
#include "platform/DesktopColorScheme.h"
#include "platform/StoredPreferences.h"
#include "store/CoreDataManager.h"
#include "ui/common/AppearancePalette.h"
#include "ui/common/ApplicationIconProvider.h"
#include "ui/common/FirstScreenFonts.h"
#include "ui/common/SymbolImageProvider.h"
#include "ui/common/SymbolTable.h"
#include "ui/contacts/ContactPhotoImageProvider.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace RingloftApp {

namespace {

// Shows `window` and asks for the focus with the launcher's token. On
// Wayland the compositor moves the focus only to a surface activated with a
// token it issued; Qt's xdg-shell integration (6.4) takes the token from
// XDG_ACTIVATION_TOKEN at the next QWindow::requestActivate(). Without one,
// Qt asks for a token of its own, which a compositor grants only while we
// have the focus, so a window raised from another launch would only ask for
// attention. On X11 the window manager decides.
void activate(QWindow *window, const QString &token)
{
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    if (wayland && !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    qCDebug(lcApp) << "raising" << window->title() << "with token" << token;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
    // A token is good once, and a compositor without xdg-activation leaves
    // it in place: the programs we start must not inherit it.
    if (wayland)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

// Starts the modules that the main window's first screen imports, before
// its documents compile on the engine's own thread, and waits for them.
// Each import's plugin starts on this thread whichever thread compiles, so
// the engine's thread would otherwise wait for this one at each import while
// it prepares the first frame (below). The imports begin on the engine's
// thread, which first needs this one a few milliseconds later: `meanwhile`
// runs here until then.
void importFirstScreenModules(QQmlEngine &engine, const std::function<void()> &meanwhile)
{
    const QUrl imports(QStringLiteral("qrc:/qt/qml/Ringloft/FirstScreenImports.qml"));
    QQmlComponent started(&engine);
    started.loadUrl(imports, QQmlComponent::Asynchronous);
    meanwhile();
    // Made for the same document, it waits for the load under way.
    const QQmlComponent imported(&engine, imports);
    if (imported.isError())
        qCWarning(lcStartup) << imported.errorString();
}

// The engine's "symbol" provider, registered by configureEngine().
SymbolImageProvider *symbolProvider(QQmlEngine &engine)
{
    return dynamic_cast<SymbolImageProvider *>(engine.imageProvider(QStringLiteral("symbol")));
}

// Draws `symbol` at the screen's scale for its first request to take.
void prepareSymbol(SymbolImageProvider &provider, const SymbolTable::ShownSymbol &symbol)
{
    const int pixels = qRound(symbol.extent * qApp->devicePixelRatio());
    provider.prepare(symbol.name, QSize(pixels, pixels));
}

// The first uses of what the first frame draws with, which take the longest
// and need nothing of the engine's thread: the first symbol (the icon theme
// reads its index, the SVG icon engine loads) and the engines of the fonts
// (a font's engine is kept for this thread). Returns the symbol drawn.
QString prepareFirstUses(QQmlEngine &engine)
{
    QString drawn;
    if (SymbolImageProvider *provider = symbolProvider(engine)) {
        const SymbolTable::ShownSymbol &first = SymbolTable::onTheFirstScreen().constFirst();
        prepareSymbol(*provider, first);
        drawn = first.name;
    }
    for (const QFont &font : FirstScreenFonts::from(QGuiApplication::font())) {
        // Laying a line out loads the engines its script needs.
        QTextLayout layout(QStringLiteral("Ag"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
    return drawn;
}

// Draws, while `window` compiles, the first screen's symbols that
// prepareFirstUses() left (`drawn` is the one it drew) for the "symbol"
// provider of `engine`, one a turn of the event loop. The rest, if the
// window compiles first, is drawn as it asks.
void prepareFirstFrame(QQmlEngine &engine, const QQmlComponent &window, const QString &drawn)
{
    QList<std::function<void()>> steps;
    if (SymbolImageProvider *provider = symbolProvider(engine)) {
        for (const SymbolTable::ShownSymbol &symbol : SymbolTable::onTheFirstScreen()) {
            if (symbol.name != drawn)
                steps.append([provider, symbol] { prepareSymbol(*provider, symbol); });
        }
    }
    const auto step
        = [&engine, &window, steps = std::move(steps)](const auto &self, qsizetype next) {
              if (next >= steps.size() || !window.isLoading())
                  return;
              steps[next]();
              QMetaObject::invokeMethod(
                  &engine, [self, next] { self(self, next + 1); }, Qt::QueuedConnection);
          };
    QMetaObject::invokeMethod(
        &engine, [step] { step(step, 0); }, Qt::QueuedConnection);
}

// Brings the main window to the front, restoring it when it was minimised.
void raiseWindows(const QQmlApplicationEngine &engine, const QString &token)
{
    const QList<QObject *> roots = engine.rootObjects();
    for (QObject *root : roots) {
        if (auto *window = qobject_cast<QWindow *>(root))
            activate(window, token);
    }
}

} // namespace

void configureApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RINGLOFT_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ringloft"));
    QGuiApplication::setDesktopFileName(QStringLiteral(RINGLOFT_APP_ID));
    // Ringloft's documents import the Fusion style by name, so that their
    // bindings are compiled ahead of time to C++ (the compiler cannot see
    // types that QtQuick.Controls picks at run time). This is the style of
    // any document that imports QtQuick.Controls itself.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
}

void setWindowIcon()
{
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(RINGLOFT_APP_ID), QIcon(windowIconPath())));
}

void configureEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine owns the provider.
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    engine.addImageProvider(ContactPhotoImageProvider::providerId, new ContactPhotoImageProvider);
    engine.addImageProvider(ApplicationIconProvider::providerId, new ApplicationIconProvider);
}

QUrl mainWindowUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ringloft/Main.qml"));
}

QString windowIconPath()
{
    return QStringLiteral(":/icons/" RINGLOFT_APP_ID ".svg");
}

int run(int argc, char **argv)
{
    // Fontconfig reads its configuration and lists the fonts the first time
    // a font is asked for: several milliseconds, which a thread of its own
    // spends while the start goes on, before the window asks.
    const std::jthread fontConfiguration([] { FcInit(); });
    QGuiApplication app(argc, argv);
    configureApplication();
    // Started by D-Bus activation for the desktop's search: Ringloft serves
    // it without a window until one is asked for.
    const bool service
        = QCoreApplication::arguments().contains(QStringLiteral("--gapplication-service"));

    // The session bus is connected on a thread of its own (its handshake is
    // a few round trips) while this one makes the engine; the desktop's
    // colour scheme and the single-instance check below then find it made,
    // or wait for the rest.
    const std::jthread busConnection([] { QDBusConnection::sessionBus(); });
    // The one view model, made before the first window and kept until the
    // application quits; every window shows it. It outlives the engine and
    // the windows, though made after the engine.
    std::optional<HomeWindowViewModel> viewModel;
    QQmlApplicationEngine engine;
    configureEngine(engine);

    // Light or dark as the desktop asks, whole: the windows' controls follow
    // the application palette (AppearancePalette::follow). The desktop is
    // asked before anything else of the session, so that its answer (a
    // process, on desktops without the portal) is in when it is taken, just
    // before the first window is made.
    DesktopColorScheme colorScheme;
    const auto applyColorScheme = [&colorScheme] {
        QGuiApplication::setPalette(AppearancePalette::palette(colorScheme.prefersDark()));
    };
    // Exported before the name is taken, so that the call that activated
    // Ringloft finds them.
    SearchProviders search;
    search.exportObjects();

    SingleInstance instance(QStringLiteral(RINGLOFT_APP_ID));
    switch (instance.start()) {
    case SingleInstance::Outcome::activatedOther:
        qCInfo(lcApp) << "Ringloft is already running; its window was raised";
        return EXIT_SUCCESS;
    case SingleInstance::Outcome::failed:
        qCCritical(lcApp) << "Ringloft is already running but does not answer";
        return EXIT_FAILURE;
    case SingleInstance::Outcome::primary:
    case SingleInstance::Outcome::standalone:
        break;
    }

    // The store opens its database file (and makes it, on a first start) on
    // a thread of its own while the window's QML compiles: the view model's
    // first fetch then finds it open, or waits for the rest. Its objects live
    // on this thread whichever thread opens it.
    const std::jthread storeOpening([] { CoreDataManager::shared(); });

    // The main window's QML is compiled from here on, on the engine's own
    // thread, once its imports have started, while this one makes the view
    // model; the window is made once it is compiled (below).
    std::optional<QQmlComponent> mainWindow;
    QString firstSymbol;
    if (!service) {
        importFirstScreenModules(engine, [&] { firstSymbol = prepareFirstUses(engine); });
        mainWindow.emplace(&engine, mainWindowUrl(), QQmlComponent::Asynchronous);
    }

    HomeWindowViewModel::Options options;
    // A window's start waits for no contacts: they load once it has shown,
    // or when no window is asked for (the desktop's search), at once.
    options.loadContactsWhenAsked = !service;
    // Nor for the weather key, looked up once it has shown, or shortly
    // after the start without a window: the secret store's library loads
    // and opens its session on this thread, several milliseconds.
    options.weather.lookUpKeyAtOnce = false;
    // Nor for the first look for where the user is: the positioning plugins
    // are read and the system bus asked, waiting for its answers.
    options.location.checkAtOnce = false;
    // Nor for the quote service's first request.
    options.quote.requestAtOnce = false;
    if (const QUrl quoteService = StoredPreferences().quoteServiceUrl(); !quoteService.isEmpty())
        options.quote.baseUrl = quoteService;
    HomeWindowViewModel &vm = viewModel.emplace(std::move(options));
    search.attach(vm);

    // The token this launch was given is for the window about to open, or,
    // when Ringloft starts as a service, the one a later activation brings;
    // the handlers of calls that we start must not inherit it.
    QString windowToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");

    applyColorScheme();
    QObject::connect(&colorScheme, &DesktopColorScheme::prefersDarkChanged, &app, applyColorScheme);

    engine.setInitialProperties({ { QStringLiteral("vm"), QVariant::fromValue(&vm) } });
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [&windowToken](QObject *object, const QUrl &) {
            if (!object)
                QCoreApplication::exit(EXIT_FAILURE);
            else if (auto *window = qobject_cast<QWindow *>(object);
                     window && !windowToken.isEmpty())
                activate(window, std::exchange(windowToken, QString()));
        },
        Qt::QueuedConnection);
    // What the first frame need not wait for: the contacts' load, the
    // weather key's lookup, the first look for where the user is and the
    // quote service's first request.
    const auto startDeferredServices = [&vm] {
        vm.startLoadingContacts();
        vm.startWelcomeServices();
    };
    // Said once for the main window, when it has shown its first frame: a
    // start has gone all the way when this line is printed. The window is
    // made inside load(), or after it once its QML is compiled, and nothing
    // is drawn before the event loop runs again, so the first frame cannot
    // come before this connection. The window icon and the deferred
    // services start then.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [&app, startDeferredServices](QObject *object, const QUrl &) {
            auto *window = qobject_cast<QQuickWindow *>(object);
            if (!window)
                return;
            QObject::connect(
                window, &QQuickWindow::frameSwapped, &app,
                [startDeferredServices] {
                    qCDebug(lcStartup) << "first frame";
                    setWindowIcon();
                    startDeferredServices();
                },
                static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::SingleShotConnection));
        });
    // A window that is not drawn (minimised from the start, on a hidden
    // workspace), or none at all (the desktop's search), does not hold them
    // back for long.
    QTimer::singleShot(std::chrono::seconds(2), &vm, startDeferredServices);
    // Which window has the keyboard: on Wayland only the compositor and the
    // client itself know.
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](const QWindow *window) {
        qCDebug(lcApp) << "focus in" << (window ? window->title() : QString());
    });
    const auto showWindow = [&engine, &windowToken](const QString &token) {
        if (engine.rootObjects().isEmpty()) {
            windowToken = token;
            engine.load(mainWindowUrl());
        } else {
            raiseWindows(engine, token);
        }
    };
    QObject::connect(&instance, &SingleInstance::activationRequested, &engine,
                     [showWindow](const QString &token) { showWindow(token); });
    QObject::connect(&search, &SearchProviders::windowRequested, &engine,
                     [showWindow, &vm](const QStringList &terms) {
                         showWindow(QString());
                         vm.setIsContactsShown(true);
                         vm.setSearchTextForContacts(terms.join(u' '));
                     });
    // A call from the desktop's search that fails while no window is shown
    // opens the window with the failure, as a call from the window does.
    QObject::connect(&vm, &HomeWindowViewModel::launchFailed, &engine,
                     [&engine, &vm](const QString &message) {
                         if (!engine.rootObjects().isEmpty())
                             return;
                         engine.load(mainWindowUrl());
                         Q_EMIT vm.launchFailed(message);
                     });
    if (!service) {
        // This thread waits for the compiled window in the event loop
        // rather than in load(), and meanwhile prepares the first frame,
        // one step a turn: the engine's thread still asks it to start the
        // plugin of an import the first screen's list left out. An
        // activation in between has made the window already.
        const auto loadMainWindow = [&engine] {
            if (engine.rootObjects().isEmpty())
                engine.load(mainWindowUrl());
        };
        if (mainWindow->isLoading()) {
            QObject::connect(
                &*mainWindow, &QQmlComponent::statusChanged, &engine, loadMainWindow,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
            prepareFirstFrame(engine, *mainWindow, firstSymbol);
        } else {
            loadMainWindow();
        }
    }
    return QGuiApplication::exec();
}

} // namespace RingloftApp
