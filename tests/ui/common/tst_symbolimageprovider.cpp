// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HomeWindowFixture.h"
#include "NoLocation.h"
#include "TestMain.h"
#include "app/RingloftApp.h"
#include "calls/CallTypes.h"
#include "ui/common/ApplicationIconProvider.h"
#include "ui/common/FirstScreenFonts.h"
#include "ui/common/SymbolImageProvider.h"
#include "ui/common/SymbolTable.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <chrono>
#include <memory>
#include <set>

namespace {

// Pixels with any opacity.
int visiblePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0;
    }
    return count;
}

// The colours of the fully opaque pixels.
QSet<QRgb> opaqueColours(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) == 255)
                colours.insert(argb.pixel(x, y) & 0xffffff);
        }
    }
    return colours;
}

} // namespace

class TestSymbolImageProvider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void everyNameTheScreensUseIsDrawn_data();
    void everyNameTheScreensUseIsDrawn();
    void everyKindOfCallShowsAScreenName();
    void everySymbolInTheQmlIsAScreenName();

    void unmappedNameDrawsNothing();
    void colourTintsEveryVisiblePixel();
    void serviceMarksKeepTheirColours();
    void requestedSize_data();
    void requestedSize();
    void parseId_data();
    void parseId();

    void qmlImageLoadsThroughTheEngine();
    void imagesAreDrawnInDevicePixels_data();
    void imagesAreDrawnInDevicePixels();
    void symbolsKeepTheirDesignAtTheScale_data();
    void symbolsKeepTheirDesignAtTheScale();

    void preparedImagesAreTheDrawnOnes_data();
    void preparedImagesAreTheDrawnOnes();
    void firstScreenSymbolsAreTheHomeWindowsOwn();
    void firstScreenFontsAreTheHomeWindowsOwn();

    void writeSheetForReview();

private:
    // Options for a view model that reaches no service and loads no
    // contacts.
    static HomeWindowViewModel::Options offlineOptions();
    // The home window over `vm`, once it has drawn its first frame; null
    // when it could not be made.
    QQuickWindow *drawHomeWindow(QQmlApplicationEngine &engine, HomeWindowViewModel &vm);
};

HomeWindowViewModel::Options TestSymbolImageProvider::offlineOptions()
{
    HomeWindowViewModel::Options options;
    using namespace std::chrono_literals;
    options.welcomeTimerInterval = 1h;
    options.weather.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"));
    options.quote.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"));
    options.location.positionSources = std::make_shared<NoLocation>();
    options.loadContactsWhenAsked = true;
    return options;
}

QQuickWindow *TestSymbolImageProvider::drawHomeWindow(QQmlApplicationEngine &engine,
                                                      HomeWindowViewModel &vm)
{
    QQuickWindow *window = RingloftTest::loadHomeWindow(engine, vm);
    if (!window)
        return nullptr;
    bool drawn = false;
    connect(window, &QQuickWindow::frameSwapped, this, [&drawn] { drawn = true; });
    return QTest::qWaitFor([&drawn] { return drawn; }) ? window : nullptr;
}

void TestSymbolImageProvider::initTestCase()
{
    SymbolImageProvider::prepareIconTheme();
}

void TestSymbolImageProvider::everyNameTheScreensUseIsDrawn_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : SymbolTable::namesUsedByScreens())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSymbolImageProvider::everyNameTheScreensUseIsDrawn()
{
    QFETCH(QString, name);
    QVERIFY2(SymbolTable::isServiceMark(name) || !SymbolTable::iconNames(name).isEmpty(),
             "no icon is mapped to this symbol");
    QVERIFY2(SymbolImageProvider::canDraw(name), "neither the theme nor Breeze has its icon");
    const QImage image = SymbolImageProvider::render(name, QSize(24, 24));
    QCOMPARE(image.size(), QSize(24, 24));
    QVERIFY(visiblePixels(image) > 24);
}

void TestSymbolImageProvider::everyKindOfCallShowsAScreenName()
{
    for (const CallTypes type : CallTypes::allCases()) {
        const QString name = type.icon().name;
        QVERIFY2(SymbolTable::namesUsedByScreens().contains(name), qPrintable(name));
    }
}

// The screens name symbols in image URLs: image://symbol/<name>[?color=...].
void TestSymbolImageProvider::everySymbolInTheQmlIsAScreenName()
{
    const QRegularExpression url(QStringLiteral("image://symbol/([A-Za-z0-9_.]+)"));
    QDirIterator files(QStringLiteral(RINGLOFT_SOURCE_DIR "/src"), { QStringLiteral("*.qml") },
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : url.globalMatch(text)) {
            QVERIFY2(SymbolTable::namesUsedByScreens().contains(match.captured(1)),
                     qPrintable(file.fileName() + QStringLiteral(": ") + match.captured(1)));
        }
    }
}

void TestSymbolImageProvider::unmappedNameDrawsNothing()
{
    const QString name = QStringLiteral("no.such.symbol");
    QVERIFY(!SymbolImageProvider::canDraw(name));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("no icon is mapped.*no.such.symbol")));
    const QImage image = SymbolImageProvider::render(name, QSize(16, 16));
    QCOMPARE(image.size(), QSize(16, 16));
    QCOMPARE(visiblePixels(image), 0);
}

void TestSymbolImageProvider::colourTintsEveryVisiblePixel()
{
    const QString name = QStringLiteral("phone.fill");
    const QImage plain = SymbolImageProvider::render(name, QSize(32, 32));
    const QImage white = SymbolImageProvider::render(name, QSize(32, 32), Qt::white);

    QVERIFY(!opaqueColours(plain).contains(0xffffff));
    QCOMPARE(opaqueColours(white), QSet<QRgb> { 0xffffff });
    // The shape stays: the same pixels are visible.
    QCOMPARE(visiblePixels(white), visiblePixels(plain));
}

void TestSymbolImageProvider::serviceMarksKeepTheirColours()
{
    // A badge is a coloured disc with a white letter, tinted or not.
    const QImage zoom = SymbolImageProvider::render(QStringLiteral("icon_zoom"), QSize(32, 32));
    const QSet<QRgb> colours = opaqueColours(zoom);
    QVERIFY(colours.contains(0xffffff));
    QVERIFY(colours.size() >= 2);
    QVERIFY(SymbolImageProvider::render(QStringLiteral("icon_webex"), QSize(32, 32))
            != SymbolImageProvider::render(QStringLiteral("icon_skype"), QSize(32, 32)));
}

void TestSymbolImageProvider::requestedSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("none") << QSize() << QSize(32, 32);
    QTest::newRow("both sides") << QSize(40, 20) << QSize(40, 20);
    QTest::newRow("width only") << QSize(18, 0) << QSize(18, 18);
    QTest::newRow("height only") << QSize(-1, 50) << QSize(50, 50);
}

void TestSymbolImageProvider::requestedSize()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, drawn);
    SymbolImageProvider provider;
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(QStringLiteral("gear"), &size, requested);
    QCOMPARE(size, drawn);
    QCOMPARE(pixmap.size(), drawn);
}

void TestSymbolImageProvider::parseId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("name alone") << QStringLiteral("cloud.moon.rain.fill")
                                << QStringLiteral("cloud.moon.rain.fill") << QColor();
    QTest::newRow("encoded hex colour") << QStringLiteral("phone.fill?color=%2300ff00")
                                        << QStringLiteral("phone.fill") << QColor(0, 255, 0);
    QTest::newRow("hex colour with alpha") << QStringLiteral("gear?color=%2380ff0000")
                                           << QStringLiteral("gear") << QColor(255, 0, 0, 128);
    QTest::newRow("colour name") << QStringLiteral("gear?color=white") << QStringLiteral("gear")
                                 << QColor(Qt::white);
    QTest::newRow("not a colour") << QStringLiteral("gear?color=sparkly") << QStringLiteral("gear")
                                  << QColor();
}

void TestSymbolImageProvider::parseId()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QColor parsed;
    QCOMPARE(SymbolImageProvider::parseId(id, &parsed), name);
    QCOMPARE(parsed, color);
}

void TestSymbolImageProvider::qmlImageLoadsThroughTheEngine()
{
    QQmlEngine engine;
    RingloftApp::configureEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Image {\n"
                      "    source: 'image://symbol/waveform.circle.fill?color='\n"
                      "            + encodeURIComponent('#00aa00')\n"
                      "    sourceSize: Qt.size(20, 20)\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(image->property("implicitWidth").toReal(), 20.0);
}

// The engine asks for an image's size in device pixels (its sourceSize
// times the screen's scale) and shows what it gets at that scale: a
// provider that gives exactly the pixels asked for is sharp at any scale
// and keeps the image's size in points. The run at 200 %
// (tst_symbolimageprovider_scaled) is the one that tells.
void TestSymbolImageProvider::imagesAreDrawnInDevicePixels_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("symbol") << QStringLiteral("image://symbol/gear");
    QTest::newRow("tinted symbol") << QStringLiteral("image://symbol/phone.fill?color=white");
    QTest::newRow("application icon") << QStringLiteral("image://appicon/call-start");
}

void TestSymbolImageProvider::imagesAreDrawnInDevicePixels()
{
    QFETCH(QString, source);
    const qreal scale = qApp->devicePixelRatio();
    const QSize requested = QSize(24, 24) * scale;
    const QUrl url(source);
    const QString id = source.mid(source.indexOf(u'/', 8) + 1);
    std::unique_ptr<QQuickImageProvider> provider;
    if (url.host() == QLatin1String("symbol"))
        provider = std::make_unique<SymbolImageProvider>();
    else
        provider = std::make_unique<ApplicationIconProvider>();
    QSize size;
    const QPixmap pixmap = provider->requestPixmap(id, &size, requested);
    QCOMPARE(size, requested);
    QCOMPARE(pixmap.size(), requested);
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);

    QQmlEngine engine;
    RingloftApp::configureEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { sourceSize: Qt.size(24, 24); source: '"
                          + source.toUtf8() + "' }\n",
                      QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(image->property("implicitWidth").toReal(), 24.0);
    QCOMPARE(image->property("implicitHeight").toReal(), 24.0);
}

// At any scale a symbol is the design it has at 100 %, with more pixels:
// not, at 200 %, the theme's design for twice the size (Breeze's phone for
// 32 pixels is a filled shape where the one for 16 is an outline), so each
// of the screens' symbols covers about as much of its square as at 100 %.
void TestSymbolImageProvider::symbolsKeepTheirDesignAtTheScale_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : SymbolTable::namesUsedByScreens()) {
        if (!SymbolTable::isServiceMark(name))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestSymbolImageProvider::symbolsKeepTheirDesignAtTheScale()
{
    QFETCH(QString, name);
    const auto covered = [](const QImage &image) {
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x)
                opaque += qAlpha(pixels.pixel(x, y)) >= 128 ? 1 : 0;
        }
        return qreal(opaque) / (pixels.width() * pixels.height());
    };
    QIcon icon;
    for (const QString &iconName : SymbolTable::iconNames(name)) {
        if (QIcon::hasThemeIcon(iconName)) {
            icon = QIcon::fromTheme(iconName);
            break;
        }
    }
    QVERIFY(!icon.isNull());
    const qreal scale = qApp->devicePixelRatio();
    for (const int points : { 16, 22 }) {
        const QImage unscaled = icon.pixmap(QSize(points, points), 1.0).toImage();
        const QImage drawn = SymbolImageProvider::render(name, QSize(points, points) * scale);
        QCOMPARE(drawn.size(), QSize(points, points) * scale);
        const qreal expected = covered(unscaled);
        const qreal actual = covered(drawn);
        QVERIFY2(qAbs(actual - expected) < 0.12,
                 qPrintable(QStringLiteral("%1 points: %2 of the square covered, %3 at 100 %")
                                .arg(points)
                                .arg(actual)
                                .arg(expected)));
    }
}

// All the screens' images on one sheet, plain and in white on green, under
// the build folder.
void TestSymbolImageProvider::writeSheetForReview()
{
    const QStringList &names = SymbolTable::namesUsedByScreens();
    constexpr int cell = 36;
    constexpr int columns = 12;
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint origin((i % columns) * cell, (i / columns) * cell * 2);
        painter.drawImage(origin + QPoint(6, 6),
                          SymbolImageProvider::render(names.at(i), QSize(24, 24)));
        painter.fillRect(QRect(origin + QPoint(0, cell), QSize(cell, cell)), QColor(0x2e9e5b));
        painter.drawImage(origin + QPoint(6, cell + 6),
                          SymbolImageProvider::render(names.at(i), QSize(24, 24), Qt::white));
    }
    painter.end();
    QDir().mkpath(QStringLiteral(RINGLOFT_REVIEW_DIR));
    QVERIFY(sheet.save(QStringLiteral(RINGLOFT_REVIEW_DIR "/symbols.png")));
}

// An image drawn ahead is the one a request would have drawn, for that id
// and size only: another size, or the same id asked again once the engine
// holds it, is drawn as before.
void TestSymbolImageProvider::preparedImagesAreTheDrawnOnes_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("symbol") << QStringLiteral("gear");
    QTest::newRow("tinted symbol") << QStringLiteral("phone.fill?color=%23ff0000");
    QTest::newRow("service mark") << QStringLiteral("icon_zoom");
    QTest::newRow("unmapped") << QStringLiteral("no.such.symbol");
}

void TestSymbolImageProvider::preparedImagesAreTheDrawnOnes()
{
    QFETCH(QString, id);
    SymbolImageProvider drawing;
    SymbolImageProvider prepared;
    prepared.prepare(id, QSize(22, 22));
    for (const QSize asked : { QSize(44, 44), QSize(22, 22), QSize(22, 22) }) {
        QSize drawnSize;
        QSize preparedSize;
        const QImage drawn = drawing.requestPixmap(id, &drawnSize, asked).toImage();
        const QImage taken = prepared.requestPixmap(id, &preparedSize, asked).toImage();
        QCOMPARE(preparedSize, asked);
        QCOMPARE(preparedSize, drawnSize);
        QCOMPARE(taken, drawn);
    }
}

// The symbols drawn while the window compiles are those the home window's
// first frame asks for, at the sizes it asks: one missing from the list is
// drawn while the window is made, one listed but not shown for no one.
void TestSymbolImageProvider::firstScreenSymbolsAreTheHomeWindowsOwn()
{
    class Recording : public SymbolImageProvider
    {
    public:
        QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override
        {
            asked.insert(id + u'@' + QString::number(requestedSize.width()) + u'x'
                         + QString::number(requestedSize.height()));
            return SymbolImageProvider::requestPixmap(id, size, requestedSize);
        }
        std::set<QString> asked;
    };

    HomeWindowViewModel vm(offlineOptions());
    QQmlApplicationEngine engine;
    RingloftApp::configureEngine(engine);
    engine.removeImageProvider(QStringLiteral("symbol"));
    auto *recording = new Recording; // the engine owns it
    engine.addImageProvider(QStringLiteral("symbol"), recording);
    QVERIFY(drawHomeWindow(engine, vm));

    const qreal scale = qApp->devicePixelRatio();
    std::set<QString> listed;
    for (const SymbolTable::ShownSymbol &symbol : SymbolTable::onTheFirstScreen()) {
        const int pixels = qRound(symbol.extent * scale);
        listed.insert(symbol.name + u'@' + QString::number(pixels) + u'x'
                      + QString::number(pixels));
    }
    QCOMPARE(QStringList(recording->asked.cbegin(), recording->asked.cend()),
             QStringList(listed.cbegin(), listed.cend()));
}

// A font as the tests compare them: what picks its engine.
QString fontKey(const QFont &font)
{
    return QStringLiteral("%1 %2pt %3px weight %4%5")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.pixelSize())
        .arg(font.weight())
        .arg(font.italic() ? QStringLiteral(" italic") : QString());
}

void TestSymbolImageProvider::firstScreenFontsAreTheHomeWindowsOwn()
{
    HomeWindowViewModel vm(offlineOptions());
    QQmlApplicationEngine engine;
    RingloftApp::configureEngine(engine);
    QQuickWindow *window = drawHomeWindow(engine, vm);
    QVERIFY(window);

    // Every text laid out, shown or not.
    std::set<QString> used;
    const auto collect = [&used](const auto &self, const QQuickItem *item) -> void {
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            used.insert(fontKey(item->property("font").value<QFont>()));
        for (const QQuickItem *child : item->childItems())
            self(self, child);
    };
    collect(collect, window->contentItem());

    std::set<QString> listed;
    for (const QFont &font : FirstScreenFonts::from(QGuiApplication::font()))
        listed.insert(fontKey(font));
    QCOMPARE(QStringList(used.cbegin(), used.cend()), QStringList(listed.cbegin(), listed.cend()));
}

RINGLOFT_TEST_MAIN(TestSymbolImageProvider)
#include "tst_symbolimageprovider.moc"
