#include "History/ClipItem.h"
#include "History/CaptureExclusion.h"
#include "History/RelativeTime.h"

#include <QTest>

#include <limits>

using namespace ClipboardCore;
using namespace Qt::StringLiterals;

class ClipItemTest final : public QObject
{
    Q_OBJECT
private slots:
    void snippet_data();
    void snippet();
    void equality_data();
    void equality();
    void rawValuesReadBack();
    void relativeTime_data();
    void relativeTime();
    void excludesMarkedCopies_data();
    void excludesMarkedCopies();
};

void ClipItemTest::snippet_data()
{
    QTest::addColumn<ClipType>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected"); // without the quotes

    const QString letters = u"abcdefghijklmnopqrstuvwxyz012345"_s; // 32
    QTest::newRow("32 characters") << ClipType::text << letters << letters;
    QTest::newRow("33 characters") << ClipType::text << letters + u"6"_s << letters + u"…"_s;
    QTest::newRow("line feed, carriage return") << ClipType::text << u"a\nb\rc\r\nd"_s << u"a b\rc\r d"_s;
    QTest::newRow("counts what a reader counts")
        << ClipType::text << u"e\u0301"_s.repeated(33) << u"e\u0301"_s.repeated(32) + u"…"_s;
    QTest::newRow("empty") << ClipType::text << QString() << QString();
    QTest::newRow("host alone") << ClipType::link << u"https://example.org:8080/path?q#f"_s << u"example.org"_s;
    QTest::newRow("user information") << ClipType::link << u"ftp://me:secret@Example.org/"_s << u"Example.org"_s;
    QTest::newRow("IPv6") << ClipType::link << u"http://[2001:db8::1]:80/"_s << u"2001:db8::1"_s;
    QTest::newRow("braces in the path") << ClipType::link << u"https://example.org/{id}"_s << u"example.org"_s;
    QTest::newRow("no scheme") << ClipType::link << u"www.example.org/a-rather-long-path-here"_s
                               << u"www.example.org/a-rather-long-pa…"_s;
    QTest::newRow("white space before") << ClipType::link << u" https://example.org"_s << u" https://example.org"_s;
    QTest::newRow("image") << ClipType::image << u"/x/y.png"_s << u"image"_s;
    QTest::newRow("color") << ClipType::color << u"#ff8800"_s << u"#FF8800"_s;
    QTest::newRow("code") << ClipType::code << u"return x;"_s << u"code snippet"_s;
    QTest::newRow("file") << ClipType::file << u"/home/me/notes.txt"_s << u"notes.txt"_s;
    QTest::newRow("folder") << ClipType::file << u"/home/me/"_s << u"me"_s;
    QTest::newRow("root") << ClipType::file << u"/"_s << u"/"_s;
}

void ClipItemTest::snippet()
{
    QFETCH(ClipType, type);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    const ClipItem item{{}, type, content, {}, {}, 0, false};
    QCOMPARE(item.snippet(), u'“' + expected + u'”');
}

void ClipItemTest::equality_data()
{
    QTest::addColumn<ClipItem>("other");
    QTest::addColumn<bool>("expected");

    const QUuid id = QUuid::fromString(u"0f1e2d3c-0000-4000-8000-000000000001");
    const ClipItem same{id, ClipType::text, u"caf\u00E9"_s, u"caf\u00E9"_s, std::nullopt, 1.5, false};
    QTest::newRow("same") << same << true;
    const auto changed = [&](auto change) {
        ClipItem item = same;
        change(item);
        return item;
    };
    QTest::newRow("equivalent content") << changed([](ClipItem& item) { item.content = u"cafe\u0301"_s; }) << true;
    QTest::newRow("equivalent app") << changed([](ClipItem& item) { item.sourceApp = u"cafe\u0301"_s; }) << true;
    QTest::newRow("id") << changed([](ClipItem& item) { item.id = QUuid(); }) << false;
    QTest::newRow("type") << changed([](ClipItem& item) { item.type = ClipType::code; }) << false;
    QTest::newRow("content") << changed([](ClipItem& item) { item.content = u"cafe"_s; }) << false;
    QTest::newRow("app absent") << changed([](ClipItem& item) { item.sourceApp.reset(); }) << false;
    QTest::newRow("empty is not absent") << changed([](ClipItem& item) { item.bundleID = QString(); }) << false;
    QTest::newRow("time") << changed([](ClipItem& item) { item.createdAt = 1.5000001; }) << false;
    QTest::newRow("pinned") << changed([](ClipItem& item) { item.isPinned = true; }) << false;
}

void ClipItemTest::equality()
{
    QFETCH(ClipItem, other);
    QFETCH(bool, expected);
    const ClipItem item{QUuid::fromString(u"0f1e2d3c-0000-4000-8000-000000000001"),
                        ClipType::text,
                        u"caf\u00E9"_s,
                        u"caf\u00E9"_s,
                        std::nullopt,
                        1.5,
                        false};
    QCOMPARE(item == other, expected);
}

void ClipItemTest::rawValuesReadBack()
{
    for (const ClipType type : allClipTypes)
        QCOMPARE(clipTypeFromRawValue(QString(rawValue(type))), type);
    QCOMPARE(clipTypeFromRawValue(u"audio"), std::nullopt);
    QCOMPARE(clipTypeFromRawValue(u"Text"), std::nullopt);
    QCOMPARE(clipTypeFromRawValue(u""), std::nullopt);
}

void ClipItemTest::relativeTime_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("59.9 s") << 59.9 << u"now"_s;
    QTest::newRow("60 s") << 60.0 << u"1m"_s;
    QTest::newRow("119 s") << 119.0 << u"1m"_s;
    QTest::newRow("just below an hour") << 3599.9 << u"59m"_s;
    QTest::newRow("an hour") << 3600.0 << u"1h"_s;
    QTest::newRow("7199 s") << 7199.0 << u"1h"_s;
    QTest::newRow("just below a day") << 86399.0 << u"23h"_s;
    QTest::newRow("a day") << 86400.0 << u"yesterday"_s;
    QTest::newRow("just below two days") << 172799.0 << u"yesterday"_s;
    QTest::newRow("two days") << 172800.0 << u"2d"_s;
    QTest::newRow("no grouping") << 86400.0 * 12345 << u"12345d"_s;
    QTest::newRow("future") << -1000.0 << u"now"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"now"_s;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"now"_s;
}

void ClipItemTest::relativeTime()
{
    QFETCH(double, elapsed);
    QFETCH(QString, expected);
    QCOMPARE(RelativeTime::label(0, elapsed), expected);
}

void ClipItemTest::excludesMarkedCopies_data()
{
    QTest::addColumn<QSet<QString>>("types");
    QTest::addColumn<bool>("expected");

    QTest::newRow("none") << QSet<QString>() << false;
    QTest::newRow("plain") << QSet<QString>{u"text/plain"_s, u"UTF8_STRING"_s} << false;
    QTest::newRow("concealed") << QSet<QString>{u"text/plain"_s, u"org.nspasteboard.ConcealedType"_s} << true;
    QTest::newRow("transient") << QSet<QString>{u"org.nspasteboard.TransientType"_s} << true;
    QTest::newRow("generated") << QSet<QString>{u"org.nspasteboard.AutoGeneratedType"_s} << true;
    QTest::newRow("no prefix match") << QSet<QString>{u"org.nspasteboard.ConcealedType2"_s, u"concealedtype"_s}
                                     << false;
}

void ClipItemTest::excludesMarkedCopies()
{
    QFETCH(QSet<QString>, types);
    QFETCH(bool, expected);
    QCOMPARE(CaptureExclusion::excludes(types), expected);
}

QTEST_GUILESS_MAIN(ClipItemTest)
#include "ClipItemTest.moc"
