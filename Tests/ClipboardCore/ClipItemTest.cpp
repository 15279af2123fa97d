#include "History/HistoryCoding.h"
#include "History/TypeDetector.h"

#include <QTest>

#include <utility>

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

const QByteArray plainEntry =
    R"({"id":"0F1E2D3C-0000-4000-8000-00000000000A","type":"text","content":"a","createdAt":1,"isPinned":false})";

/// The one entry of an array that is `plainEntry` with a part replaced.
QByteArray changed(const QByteArray& part, const QByteArray& replacement)
{
    Q_ASSERT(plainEntry.contains(part));
    return '[' + QByteArray(plainEntry).replace(part, replacement) + ']';
}

QByteArray encoded(const QList<ClipItem>& items)
{
    QByteArray json;
    HistoryCoding::encode(items, [&json](QByteArrayView bytes) { json += bytes; });
    return json;
}

ClipItem entry(const QString& content)
{
    return {QUuid::fromString(u"0f1e2d3c-0000-4000-8000-00000000000a"), ClipType::text, content, {}, {}, 1, false};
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
    void writesEveryField();
    void reads();
    void refuses();
    void textsOfEveryLengthSurvive();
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
    shows(ClipType::file, u"file:///caf%E9/na%EFve/"_s, u"na\uFFFDve"_s);
    shows(ClipType::file, u"file:///na%C3%AFve"_s, u"na%C3%AFve"_s); // another's: it would be "/naïve" here
}

void ClipItemTest::equality()
{
    const ClipItem item{QUuid::createUuid(), ClipType::text, u"caf\u00E9"_s, u"caf\u00E9"_s, std::nullopt, 1.5, false};
    const auto [id, type, content, app, bundleID, createdAt, isPinned, furtherFiles] = item;
    QCOMPARE((ClipItem{id, type, u"cafe\u0301"_s, u"cafe\u0301"_s, bundleID, createdAt, isPinned, furtherFiles + 1}),
             item);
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
    expect(ClipType::color, {u"#abc"_s, u"\u00A0 #A1b2C3\n"_s, u"#A1b2C3d4"_s, u"#099aafAF"_s, u"#9FfAa0"_s});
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
    const QStringList code{u"return x;"_s,
                           u"{ a -> b }"_s,
                           u"my_let_2 {"_s,
                           u"class A {\n\n"_s,
                           u"\u0301let;"_s,
                           u"\U0001F600let;"_s,
                           QString(4094, u' ').replace(0, 9, u"return it"_s) + u"=>"_s + beyond};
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

void ClipItemTest::writesEveryField()
{
    const QUuid id = QUuid::fromString(u"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0ff");
    ClipItem full{id, ClipType::text, u"a/\"b\"\\\n\u0001é"_s, u"Kate"_s, u"org.kde.kate"_s, 750000000.25, true};
    const std::pair<ClipType, QByteArray> types[] = {{ClipType::text, "text"},   {ClipType::link, "link"},
                                                     {ClipType::image, "image"}, {ClipType::color, "color"},
                                                     {ClipType::code, "code"},   {ClipType::file, "file"}};
    for (const auto& [type, name] : types) {
        full.type = type;
        const QList<ClipItem> items{full, entry(u"a"_s)};
        QCOMPARE(encoded(items), R"([{"id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0FF","type":")" + name +
                                     R"(","content":"a\/\"b\"\\\n\u0001é","sourceApp":"Kate",)"
                                     R"("bundleID":"org.kde.kate","createdAt":750000000.25,"isPinned":true},)" +
                                     plainEntry + "]");
        QCOMPARE(HistoryCoding::decode(encoded(items)), items);
    }
    full.createdAt = 5e-324;
    QCOMPARE(HistoryCoding::decode(encoded({full})), QList{full});
}

void ClipItemTest::reads()
{
    const std::pair<QByteArray, QString> contents[] = {
        {changed("\"a\"", R"("\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00\u0000")"), u"\"\\/\b\f\n\r\té\U0001F600\0"_s},
        {changed(",", " ,\r\n\t ") + "\n \n", u"a"_s},
        {changed("\"isPinned\"", "\"content\":\"b\",\"isPinned\""), u"b"_s}, // the last of a repeated key
        {changed("\"content\"", R"("cont\u0065nt")"), u"a"_s},
        {changed("}", R"(,"x":{"y":[1,-2.5e3,null,true,false,"z\n",{}]}})"), u"a"_s},
        {changed("}", R"(,"sourceApp":null})"), u"a"_s},
    };
    for (const auto& [json, content] : contents)
        QCOMPARE(HistoryCoding::decode(json), std::optional(QList{entry(content)}));
    QCOMPARE(HistoryCoding::decode(changed("}", R"(,"sourceApp":""})"))->front().sourceApp, u""_s);
}

void ClipItemTest::refuses()
{
    const QByteArray deep = ",\"x\":" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + '}';
    const std::pair<QByteArray, QByteArrayList> changes[] = {
        {"\"id\"", {"\"x\""}},
        {"\"type\"", {"\"x\""}},
        {"\"content\"", {"\"x\"", "\"content\":1,\"content\""}},
        {"0F1E2D3C-", {"0F1E2D3C0", "0G1E2D3C-", "0F1E2D3C-A", "{0F1E2D3C-"}},
        {"\"text\"", {"\"audio\"", "\"Text\"", "\"\xEF\xBB\xBFtext\"", "null"}},
        {"\"a\"", {"null", "1", R"("\x")", R"("\ud800")", R"("\ud800\u0041")", "\"\xFF\"", "\"\n\""}},
        {":1,", {":\"1\",", ":NaN,", ":1e999,", ":01,"}},
        {"false", {"0", "falsy"}},
        {"}", {R"(,"sourceApp":nudl})", R"(,"sourceApp":1})", R"(,"x":nudl})", R"(,"x":[1,{"y":tru}]})", deep}},
    };
    QByteArrayList wrong{" \n", "{}", "[1]", '[' + plainEntry + ",{}]", '[' + plainEntry + plainEntry + ']'};
    for (const auto& [part, replacements] : changes)
        for (const QByteArray& replacement : replacements)
            wrong += changed(part, replacement);
    const QByteArray right = changed("", "");
    wrong += {right + "x", right + '\0', "\xEF\xBB\xBF" + right};
    for (qsizetype size = 0; size < right.size(); ++size)
        wrong += right.first(size);
    for (const QByteArray& json : wrong)
        QVERIFY2(!HistoryCoding::decode(json).has_value(), json.left(200).constData());
}

void ClipItemTest::textsOfEveryLengthSurvive()
{
    // Every place in a block of the escaper's scan, and texts larger than what is held back.
    for (qsizetype length = 0; length < 40; ++length) {
        for (qsizetype at = 0; at < length; ++at) {
            for (const char16_t special : u"\"\\/\n\u001F\u0080\u007F") {
                QString text(length, u'x');
                text[at] = special;
                QCOMPARE(HistoryCoding::decode(encoded({entry(text)}))->front().content.toString(), text);
            }
        }
    }
    const QList large{entry(QString(700'000, u'é')), entry(u"\n"_s.repeated(300'000)), entry(u"a"_s)};
    QCOMPARE(HistoryCoding::decode(encoded(large)), large);
}

QTEST_GUILESS_MAIN(ClipItemTest)
#include "ClipItemTest.moc"
