#include "History/ClipItem.h"
#include "History/TypeDetector.h"

#include <QTest>

using namespace ClipboardCore;
using namespace Qt::StringLiterals;

namespace {

/// Goes on after a text of another type, so that one run tells of all.
void expect(ClipType type, const QStringList& texts)
{
    for (const QString& text : texts)
        if (TypeDetector::classify(text) != type)
            QTest::qFail(qPrintable(text.left(100)), __FILE__, __LINE__);
}

} // namespace

class ClipItemTest final : public QObject
{
    Q_OBJECT
private slots:
    void snippet();
    void equality();
    void isAColor();
    void isALink();
    void isCode();
};

void ClipItemTest::snippet()
{
    const auto shows = [](ClipType type, const QString& content, const QString& expected) {
        const ClipItem item{{}, type, content, {}, {}, 0, false};
        QCOMPARE(item.snippet(), u'“' + expected + u'”');
    };
    const QString letters = u"abcdefghijklmnopqrstuvwxyz012345"_s; // 32
    shows(ClipType::text, letters + u'6', letters + u'…');
    shows(ClipType::text, u"a\nb\rc\r\nd"_s, u"a b\rc\r d"_s);
    shows(ClipType::text, u"e\u0301"_s.repeated(33), u"e\u0301"_s.repeated(32) + u'…');
    shows(ClipType::link, u"ftp://me:secret@Example.org/{id}"_s, u"Example.org"_s);
    shows(ClipType::link, u"http://[2001:db8::1]:80000/"_s, u"2001:db8::1"_s);
    shows(ClipType::link, u"www.example.org/a-rather-long-path-here"_s, u"www.example.org/a-rather-long-pa…"_s);
    shows(ClipType::color, u"#ff8800"_s, u"#FF8800"_s);
    shows(ClipType::file, u"/home/me/notes.txt"_s, u"notes.txt"_s);
    shows(ClipType::file, u"/"_s, u"/"_s);
}

void ClipItemTest::equality()
{
    const ClipItem item{QUuid::createUuid(), ClipType::text, u"caf\u00E9"_s, u"caf\u00E9"_s, std::nullopt, 1.5, false};
    ClipItem other = item;
    other.content = u"cafe\u0301"_s;
    other.sourceApp = u"cafe\u0301"_s;
    QCOMPARE(other, item);
    const auto [id, type, content, app, bundleID, createdAt, isPinned] = item;
    for (const ClipItem& different : {ClipItem{QUuid(), type, content, app, bundleID, createdAt, isPinned},
                                      {id, ClipType::code, content, app, bundleID, createdAt, isPinned},
                                      {id, type, u"cafe"_s, app, bundleID, createdAt, isPinned},
                                      {id, type, content, u"cafe"_s, bundleID, createdAt, isPinned},
                                      {id, type, content, app, QString(), createdAt, isPinned}, // which is not absent
                                      {id, type, content, app, bundleID, 1.5000001, isPinned},
                                      {id, type, content, app, bundleID, createdAt, true}})
        QVERIFY(different != item);
}

void ClipItemTest::isAColor()
{
    expect(ClipType::color, {u"#abc"_s, u"\u00A0 #A1b2C3\n"_s, u"#A1b2C3d4"_s});
    expect(ClipType::text, {QString(), u"#abcd"_s, u"#abg"_s, u"abc"_s});
}

void ClipItemTest::isALink()
{
    const QString sound = u"https://example.org/"_s + QString(300'000, u'x');
    expect(ClipType::link, {sound, u"\n https://example.org/a?b#c \t"_s, u"https://example.org/{a};"_s, u"www.x.y://"_s,
                            u"https://m\u00FCller.de/\u4E2D"_s});
    // The grammar of RFC 3986 asks of a host less than DNS does, and nothing of a port but digits.
    expect(ClipType::link, {u"http://[::ffff:1.2.3.4]:/"_s, u"http://[v1F.a:b]"_s, u"https://me:@example.org:99999"_s,
                            u"https://-a-..b~$*,c+%20d"_s + QString(70, u'x') + u"/"_s});
    expect(ClipType::text,
           {u"https://a|b/"_s, u"https://a%2/"_s, u"https://a@b@c/"_s, u"https://[::1::2]/"_s, u"https://[::1]a/"_s,
            u"https://example.org:8o/"_s, u"https://:80/"_s, u"https://"_s + QString(100'000, u'x')});
    expect(ClipType::text, {sound + u" y"_s, u"https://example.org/a\u3000b"_s, u"HTTPS://example.org"_s,
                            u"ftp://example.org"_s, u"www.x"_s, u"www.x.y z"_s});
}

void ClipItemTest::isCode()
{
    const QString beyond = QString(100, u'x');
    const QStringList code{u"return x;"_s,  u"{ a -> b }"_s,
                           u"my_let_2 {"_s, u"class A {\n\n"_s,
                           u"\u0301let;"_s, QString(4094, u' ').replace(0, 9, u"return it"_s) + u"=>"_s + beyond};
    expect(ClipType::code, code);
    for (const QString& text : code)
        QVERIFY(TypeDetector::looksLikeCode(text));
    // One sign alone, or one twice.
    expect(ClipType::text, {u"func def class let"_s, u"{ }"_s, u"a -> b => c"_s, u"{ a -> b"_s, u"And so it went;"_s});
    // Words that are no keywords, signs that are no whole characters, line ends that are no line feeds.
    expect(ClipType::text, {u"Return x;"_s, u"returns x;"_s, u"let\u0301 x;"_s, u"\U00010400let x;"_s,
                            u"return\r\nx;\r\ny"_s, u"let x =>\u0338 y"_s});
    expect(ClipType::text,
           {QString(99'980, u'x') + u" => { return 1; }"_s, u"return it"_s + QString(4086, u' ') + u"=>"_s + beyond});
}

QTEST_GUILESS_MAIN(ClipItemTest)
#include "ClipItemTest.moc"
