#include "LoopbackServer.h"
#include "RunningTessaly.h"
#include "VirtualSession.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Clipboard::Testing;

namespace {

const QString textTarget = u"UTF8_STRING"_s;
const QString fileTarget = u"text/uri-list"_s;
const QString pictureTarget = u"image/png"_s;

} // namespace

/// Every action of every type, run by keyboard; what it did is read by other programs.
class SmartActionsJourneyTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copiesText_data();
    void copiesText();
    void copiesCodes_data();
    void copiesCodes();
    void copiesMarkdown_data();
    void copiesMarkdown();
    void opensLinks();
    void revealsFiles();
    void savesPicturesToTheDesktop();
    void readsTextInPictures_data();
    void readsTextInPictures();
    void cleanupTestCase();

private:
    void copy(const QByteArray& content, const QString& target = textTarget);
    /// Runs an action of the newest entry: by its place in the list ("ctrl+2") or else by its name.
    void act(const QString& keys);
    [[nodiscard]] bool waitForNotice(const QString& text);
    [[nodiscard]] QByteArray clipboard(const QString& target = textTarget);
    [[nodiscard]] bool waitForOpened(const QByteArray& url) const;
    [[nodiscard]] QByteArray renderPicture(const QStringList& drawing);

    std::unique_ptr<VirtualSession> m_session;
    std::unique_ptr<RunningTessaly> m_tessaly;
    QSet<QByteArray> m_copied; // by other programs
};

void SmartActionsJourneyTest::initTestCase()
{
    m_session = std::make_unique<VirtualSession>();
    QVERIFY2(m_session->failure().isEmpty(), qPrintable(m_session->failure()));
    QDir().mkpath(m_session->homePath(u"Desktop"_s));
    QDir().mkpath(m_session->homePath(u"bin"_s));
    QFile opener(m_session->homePath(u"bin/xdg-open"_s));
    QVERIFY(opener.open(QFile::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/opened\"\n");
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    opener.close();
    m_session->setEnvironment(u"PATH"_s,
                              m_session->homePath(u"bin"_s) + u':' + m_session->environment().value(u"PATH"_s));
    m_session->setEnvironment(u"TZ"_s, u"UTC"_s);

    m_tessaly = std::make_unique<RunningTessaly>(*m_session, QStringLiteral(TESSALY_PROGRAM));
    QVERIFY(m_tessaly->start());
}

void SmartActionsJourneyTest::init()
{
    QVERIFY(m_tessaly && m_tessaly->isRunning());
    QFile::remove(m_session->homePath(u"opened"_s));
}

void SmartActionsJourneyTest::cleanup()
{
    m_tessaly->press(u"Escape"_s);
    QVERIFY(m_tessaly->waitForPanel(false));
}

void SmartActionsJourneyTest::copy(const QByteArray& content, const QString& target)
{
    m_session->run(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-t"_s, target, u"-i"_s}, content);
    QVERIFY(m_tessaly->waitForCaptures(1));
    m_copied.insert(content);
}

void SmartActionsJourneyTest::act(const QString& keys)
{
    m_tessaly->press(u"super+shift+v"_s);
    QVERIFY(m_tessaly->waitForPanel(true));
    m_tessaly->press(u"ctrl+k"_s);
    if (keys.startsWith("ctrl+"_L1)) {
        m_tessaly->press(keys);
    } else {
        m_tessaly->type(keys);
        m_tessaly->press(u"Return"_s);
    }
}

bool SmartActionsJourneyTest::waitForNotice(const QString& text)
{
    return m_session->waitUntil([&] {
        const std::optional<RunningTessaly::Window> toast = m_tessaly->toast();
        return toast && toast->title == text;
    });
}

QByteArray SmartActionsJourneyTest::clipboard(const QString& target)
{
    return m_session->run(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-t"_s, target, u"-o"_s}).output;
}

bool SmartActionsJourneyTest::waitForOpened(const QByteArray& url) const
{
    return m_session->waitUntil([&] {
        QFile file(m_session->homePath(u"opened"_s));
        return file.open(QFile::ReadOnly) && file.readAll() == url + '\n';
    });
}

QByteArray SmartActionsJourneyTest::renderPicture(const QStringList& drawing)
{
    return m_session->run(u"convert"_s, drawing + QStringList{u"png:-"_s}).output;
}

void SmartActionsJourneyTest::copiesText_data()
{
    QTest::addColumn<QByteArray>("copied");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("notice");

    const auto row = [](const char* name, const QByteArray& copied, const char* keys, const QByteArray& expected,
                        const QString& notice, const QString& target = textTarget) {
        QTest::newRow(name) << copied << target << QString::fromLatin1(keys) << expected << notice;
    };

    const QByteArray json = R"({"b": 1.10, "a": [12345678901234567890]})";
    row("pretty JSON", json, "pretty", "{\n  \"a\": [\n    12345678901234567890\n  ],\n  \"b\": 1.10\n}",
        u"Copied pretty JSON"_s);
    row("minified JSON", json, "minify json", R"({"a":[12345678901234567890],"b":1.10})",
        u"Minified · 40 → 37 chars"_s);
    row("Base64", "ZsO8ciBkaWNo", "base64", "f\xc3\xbcr dich", u"Decoded “für dich”"_s);
    row("URL-decode", "caf%C3%A9%20au%20lait", "url-", "caf\xc3\xa9 au lait", u"Decoded “café au lait”"_s);
    row("date", "1700000000", "date", "2023-11-14T22:13:20Z", u"Copied 2023-11-14T22:13:20Z"_s);
    row("token", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl", "jwt", "{\n  \"sub\": \"1\"\n}",
        u"Copied JWT payload"_s);
    row("white space", "  two\n\n lines\t", "clean", "two lines", u"Cleaned “two lines”"_s);
    row("slug", "Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9\x65!", "slug", "creme-brulee", u"Copied “creme-brulee”"_s);

    const QByteArray link = "https://example.org/a?utm_source=x&b=c#d";
    row("trackers", link, "ctrl+1", "https://example.org/a?b=c#d", u"Removed tracking params"_s);
    row("domain", link, "domain", "example.org", u"Copied example.org"_s);

    row("RGB", "#FF8000", "ctrl+1", "rgb(255, 128, 0)", u"Copied rgb(255, 128, 0)"_s);
    row("HSL", "#FF8000", "ctrl+2", "hsl(30, 100%, 50%)", u"Copied hsl(30, 100%, 50%)"_s);
    row("SwiftUI", "#FF8000", "swift", "Color(red: 1.000, green: 0.502, blue: 0.000)", u"Copied Color literal"_s);

    const QByteArray code = "const a = \"b\";\n\treturn a;";
    row("fence", code, "fence", "```\n" + code + "\n```", u"Copied fenced code block"_s);
    row("minified code", code, "minify", "const a = \"b\"; return a;", u"Minified · 25 → 24 chars"_s);
    row("literal", code, "ctrl+3", R"("const a = \"b\";\n\treturn a;")", u"Copied as string literal"_s);
    row("formatted code", "<r><a>{const}</a></r>", "format", "<r>\n  <a>{const}</a>\n</r>", u"Formatted · copied"_s);

    const QByteArray file = "file:///tmp/it's%20mine.txt";
    row("path", file, "ctrl+1", "/tmp/it's mine.txt", u"Copied path"_s, fileTarget);
    row("path for a shell", file, "shell", R"('/tmp/it'\''s mine.txt')", u"Copied shell-safe path"_s, fileTarget);
    row("file name", file, "filename", "it's mine.txt", u"Copied “it's mine.txt”"_s, fileTarget);
}

void SmartActionsJourneyTest::copiesText()
{
    QFETCH(const QByteArray, copied);
    QFETCH(const QString, target);
    QFETCH(const QString, keys);
    QFETCH(const QByteArray, expected);
    QFETCH(const QString, notice);

    copy(copied, target);
    act(keys);
    QVERIFY(waitForNotice(notice));
    QCOMPARE(clipboard(), expected);
}

void SmartActionsJourneyTest::copiesCodes_data()
{
    QTest::addColumn<QByteArray>("copied");

    QTest::newRow("text") << QByteArray("na\xc3\xafve \xe6\xbc\xa2\xe5\xad\x97");
    QTest::newRow("long link") << QByteArray("https://example.org/?q=").leftJustified(2000, 'x');
}

void SmartActionsJourneyTest::copiesCodes()
{
    QFETCH(const QByteArray, copied);

    copy(copied);
    act(u"qr"_s);
    QVERIFY(waitForNotice(u"Generating QR …"_s));
    const VirtualSession::Result read = m_session->run(
        u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, u"--oneshot"_s, u"-Sbinary"_s, u"-"_s}, clipboard(pictureTarget));
    QCOMPARE(read.output, copied);
}

void SmartActionsJourneyTest::copiesMarkdown_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("label");

    QTest::newRow("title") << QByteArray("/page") << QByteArray("Caf\xc3\xa9 & [more]");
    QTest::newRow("no such page") << QByteArray("/none") << QByteArray("127.0.0.1");
    QTest::newRow("silence") << QByteArray("/silence") << QByteArray("127.0.0.1");
}

void SmartActionsJourneyTest::copiesMarkdown()
{
    QFETCH(const QByteArray, path);
    QFETCH(const QByteArray, label);

    LoopbackServer web;
    web.answer("/page", {"<html><head><title>Caf\xc3\xa9 &amp; [more]</title></head></html>"});
    web.hang("/silence");
    const QByteArray link = web.url(path).toEncoded();
    copy(link);
    act(u"markdown"_s);
    QVERIFY(waitForNotice(u"Copied Markdown link"_s));
    QCOMPARE(clipboard(), '[' + label + "](" + link + ')');
}

void SmartActionsJourneyTest::opensLinks()
{
    const QByteArray link = "https://example.org/a?b=c&d";
    copy(link);
    act(u"open"_s);
    QVERIFY(waitForNotice(u"Opening example.org …"_s));
    QVERIFY(waitForOpened(link));
    QCOMPARE(clipboard(), link); // not ours
}

void SmartActionsJourneyTest::revealsFiles()
{
    copy("file:///tmp/a%20folder/file.txt", fileTarget);
    act(u"show in"_s);
    QVERIFY(waitForNotice(u"Showing in Files …"_s));
    QVERIFY(waitForOpened("file:///tmp/a%20folder/"));
}

void SmartActionsJourneyTest::savesPicturesToTheDesktop()
{
    copy(renderPicture({u"-size"_s, u"30x20"_s, u"xc:#336699"_s}), pictureTarget);
    QVERIFY(m_tessaly->waitForHistory([](const auto& entries) { return entries.first().type == u"image"_s; }));
    const QString path = m_tessaly->history()->first().content;
    const QString name = path.section(u'/', -1);
    act(u"ctrl+2"_s);
    m_tessaly->press(u"ctrl+k"_s);
    m_tessaly->press(u"ctrl+2"_s);

    const QString first = m_session->homePath(u"Desktop/"_s + name);
    const QString second = m_session->homePath(u"Desktop/"_s + name.chopped(4) + u" 2.png"_s);
    QFile original(path);
    QVERIFY(original.open(QFile::ReadOnly));
    const QByteArray content = original.readAll();
    for (const QString& copied : {first, second}) {
        QVERIFY(m_session->waitUntil([&] {
            QFile file(copied);
            return file.open(QFile::ReadOnly) && file.readAll() == content;
        }));
    }

    m_tessaly->press(u"ctrl+k"_s);
    m_tessaly->type(u"filename"_s);
    m_tessaly->press(u"Return"_s);
    QVERIFY(m_session->waitUntil([&] { return clipboard() == name.toUtf8(); }));
}

void SmartActionsJourneyTest::readsTextInPictures_data()
{
    QTest::addColumn<QStringList>("drawing");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QByteArray>("expected"); // none: the clipboard stays

    QTest::newRow("two lines") << QStringList{u"-background"_s,
                                              u"white"_s,
                                              u"-bordercolor"_s,
                                              u"white"_s,
                                              u"-border"_s,
                                              u"40"_s,
                                              u"-font"_s,
                                              u"DejaVu-Sans"_s,
                                              u"-pointsize"_s,
                                              u"40"_s,
                                              u"label:Dear reader\\nsecond line"_s}
                               << u"Copied 23 chars of text"_s << QByteArray("Dear reader\nsecond line");
    QTest::newRow("no text") << QStringList{u"-size"_s, u"300x200"_s, u"xc:white"_s} << u"No text found"_s
                             << QByteArray();
}

void SmartActionsJourneyTest::readsTextInPictures()
{
    QFETCH(const QStringList, drawing);
    QFETCH(const QString, notice);
    QFETCH(const QByteArray, expected);

    const QByteArray picture = renderPicture(drawing);
    copy(picture, pictureTarget);
    act(u"ocr"_s);
    QVERIFY(waitForNotice(notice));
    if (expected.isEmpty())
        QCOMPARE(clipboard(pictureTarget), picture);
    else
        QCOMPARE(clipboard(), expected);
}

/// None of what the actions copied was recorded: once a later copy is, it would be there.
void SmartActionsJourneyTest::cleanupTestCase()
{
    if (!m_tessaly)
        return;
    copy("the end");
    QVERIFY(m_tessaly->waitForNewest(u"the end"_s));
    QCOMPARE(m_tessaly->history()->size(), m_copied.size());
    QCOMPARE(m_tessaly->stop(SIGTERM), 0);
    m_tessaly.reset();
    m_session.reset();
}

QTEST_GUILESS_MAIN(SmartActionsJourneyTest)

#include "SmartActionsJourneyTest.moc"
