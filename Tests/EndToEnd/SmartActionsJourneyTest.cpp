#include "JourneyTest.h"
#include "LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace Clipboard::Testing;

/// Every action of every type, run by keyboard; what it did is read by other programs.
class SmartActionsJourneyTest final : public JourneyTest
{
    Q_OBJECT
public:
    SmartActionsJourneyTest()
        : JourneyTest({}, Sessions::one)
    {
    }

private slots:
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

private:
    void prepare() override;
    void arrive() override;
    void leave() override;
    void conclude() override;
    void copyOnce(const QByteArray& content, const QString& target = asText, Where where = Where::current());
    /// Runs an action of the newest entry: by its place in the list ("ctrl+2") or else by its name.
    void act(const QByteArray& keys, Where where = Where::current());
    [[nodiscard]] QString opened() { return session().homePath(u"opened"_s); }
    [[nodiscard]] QByteArray render(const QStringList& drawing);

    QSet<QByteArray> m_copied; // by other programs
};

void SmartActionsJourneyTest::prepare()
{
    writeFile(u"Desktop/.keep"_s, {});
    const QString opener = writeFile(u"bin/xdg-open"_s, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/opened\"\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    session().setEnvironment(u"PATH"_s, session().homePath(u"bin"_s) + u':' + session().environment().value(u"PATH"_s));
    session().setEnvironment(u"TZ"_s, u"UTC"_s);
}

void SmartActionsJourneyTest::arrive()
{
    QFile::remove(opened());
}

void SmartActionsJourneyTest::leave()
{
    press("Escape");
    expectNoPanel();
}

/// None of what the actions copied was recorded: once a later copy is, it would be there.
void SmartActionsJourneyTest::conclude()
{
    copyOnce("the end");
    expectNewest("the end");
    QCOMPARE(contents().size(), m_copied.size());
}

void SmartActionsJourneyTest::copyOnce(const QByteArray& content, const QString& target, Where where)
{
    copy(content, target, where);
    m_copied.insert(content);
}

void SmartActionsJourneyTest::act(const QByteArray& keys, Where where)
{
    if (!tessaly().panel())
        callUp(where);
    press("ctrl+k");
    if (keys.startsWith("ctrl+"))
        return press(keys);
    type(keys);
    press("Return");
}

QByteArray SmartActionsJourneyTest::render(const QStringList& drawing)
{
    return session().run(u"convert"_s, drawing + QStringList{u"png:-"_s}).output;
}

void SmartActionsJourneyTest::copiesText_data()
{
    QTest::addColumn<QByteArray>("copied");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("notice");

    const auto row = [](const char* name, const QByteArray& copied, const QByteArray& keys, const QByteArray& expected,
                        const QString& notice, const QString& target = asText) {
        QTest::newRow(name) << copied << target << keys << expected << notice;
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
    row("path", file, "ctrl+1", "/tmp/it's mine.txt", u"Copied path"_s, asFiles);
    row("path for a shell", file, "shell", R"('/tmp/it'\''s mine.txt')", u"Copied shell-safe path"_s, asFiles);
    row("file name", file, "filename", "it's mine.txt", u"Copied “it's mine.txt”"_s, asFiles);
}

void SmartActionsJourneyTest::copiesText()
{
    QFETCH(const QByteArray, copied);
    QFETCH(const QString, target);
    QFETCH(const QByteArray, keys);
    QFETCH(const QByteArray, expected);
    QFETCH(const QString, notice);

    copyOnce(copied, target);
    act(keys);
    expectNotice(notice);
    expectClipboard(expected);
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

    copyOnce(copied);
    act("qr");
    expectNotice("Generating QR …");
    expect("a code on the clipboard", [this] { return !pasted(asPicture).isEmpty(); });
    const QStringList options{u"--quiet"_s, u"--raw"_s, u"--oneshot"_s, u"-Sbinary"_s, u"-"_s};
    QCOMPARE(session().run(u"zbarimg"_s, options, pasted(asPicture)).output, copied);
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
    copyOnce(link);
    act("markdown");
    expectNotice("Copied Markdown link");
    expectClipboard('[' + label + "](" + link + ')');
}

void SmartActionsJourneyTest::opensLinks()
{
    const QByteArray link = "https://example.org/a?b=c&d";
    copyOnce(link);
    act("open");
    expectNotice("Opening example.org …");
    expectFile(opened(), link + '\n');
    QCOMPARE(pasted(), link); // not ours
}

void SmartActionsJourneyTest::revealsFiles()
{
    copyOnce("file:///tmp/a%20folder/file.txt", asFiles);
    act("show in");
    expectNotice("Showing in Files …");
    expectFile(opened(), "file:///tmp/a%20folder/\n");
}

void SmartActionsJourneyTest::savesPicturesToTheDesktop()
{
    const QByteArray drawn = render({u"-size"_s, u"30x20"_s, u"xc:#336699"_s});
    copyOnce(drawn, asPicture);
    expect("the picture as the newest entry", [this] { return newest().type == u"image"_s; });
    const QString name = newest().content.section(u'/', -1);
    QFile stored(newest().content);
    QVERIFY(stored.open(QFile::ReadOnly));
    const QByteArray content = stored.readAll();
    act("ctrl+2");
    act("ctrl+2");
    expectFile(session().homePath(u"Desktop/"_s + name), content);
    expectFile(session().homePath(u"Desktop/"_s + name.chopped(4) + u" 2.png"_s), content);
    act("filename");
    expectClipboard(name.toUtf8());
}

void SmartActionsJourneyTest::readsTextInPictures_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QByteArray>("expected"); // none: the clipboard stays

    QTest::newRow("two lines") << u"-background|white|-bordercolor|white|-border|40|-font|DejaVu-Sans|-pointsize|40|"
                                  "label:Dear reader\\nsecond line"_s
                               << u"Copied 23 chars of text"_s << QByteArray("Dear reader\nsecond line");
    QTest::newRow("no text") << u"-size|300x200|xc:white"_s << u"No text found"_s << QByteArray();
}

void SmartActionsJourneyTest::readsTextInPictures()
{
    QFETCH(const QString, drawing);
    QFETCH(const QString, notice);
    QFETCH(const QByteArray, expected);

    const QByteArray drawn = render(drawing.split(u'|'));
    copyOnce(drawn, asPicture);
    act("ocr");
    expectNotice(notice);
    if (expected.isEmpty())
        QCOMPARE(pasted(asPicture), drawn);
    else
        expectClipboard(expected);
}

QTEST_GUILESS_MAIN(SmartActionsJourneyTest)
#include "SmartActionsJourneyTest.moc"
