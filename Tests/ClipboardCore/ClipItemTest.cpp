#include "History/ClipItem.h"
#include "History/RelativeTime.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace ClipboardCore;
using namespace Qt::StringLiterals;

class ClipItemTest final : public QObject
{
    Q_OBJECT
private slots:
    void snippet();
    void equality();
    void times();
};

void ClipItemTest::snippet()
{
    const auto expect = [](ClipType type, const QString& content, const QString& expected) {
        const ClipItem item{{}, type, content, {}, {}, 0, false};
        QCOMPARE(item.snippet(), u'“' + expected + u'”');
    };
    const QString letters = u"abcdefghijklmnopqrstuvwxyz012345"_s; // 32
    expect(ClipType::text, letters, letters);
    expect(ClipType::text, letters + u'6', letters + u'…');
    expect(ClipType::text, u"a\nb\rc\r\nd"_s, u"a b\rc\r d"_s);
    expect(ClipType::text, u"e\u0301"_s.repeated(33), u"e\u0301"_s.repeated(32) + u'…');
    expect(ClipType::link, u"ftp://me:secret@Example.org/{id}"_s, u"Example.org"_s);
    expect(ClipType::link, u"http://[2001:db8::1]:80000/"_s, u"2001:db8::1"_s);
    expect(ClipType::link, u"www.example.org/a-rather-long-path-here"_s, u"www.example.org/a-rather-long-pa…"_s);
    expect(ClipType::link, u" https://example.org"_s, u" https://example.org"_s);
    expect(ClipType::color, u"#ff8800"_s, u"#FF8800"_s);
    expect(ClipType::image, u"/x/y.png"_s, u"image"_s);
    expect(ClipType::file, u"/home/me/notes.txt"_s, u"notes.txt"_s);
    expect(ClipType::file, u"/home/me/"_s, u"me"_s);
    expect(ClipType::file, u"/"_s, u"/"_s);
}

void ClipItemTest::equality()
{
    const ClipItem item{QUuid::createUuid(), ClipType::text, u"caf\u00E9"_s, u"caf\u00E9"_s, std::nullopt, 1.5, false};
    const auto isEqualAfter = [&item](const std::function<void(ClipItem&)>& change) {
        ClipItem other = item;
        change(other);
        return item == other;
    };
    QVERIFY(isEqualAfter([](ClipItem& other) { other.content = u"cafe\u0301"_s; }));
    QVERIFY(isEqualAfter([](ClipItem& other) { other.sourceApp = u"cafe\u0301"_s; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.id = QUuid(); }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.type = ClipType::code; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.content = u"cafe"_s; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.sourceApp.reset(); }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.bundleID = QString(); })); // empty is not absent
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.createdAt = 1.5000001; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.isPinned = true; }));
}

void ClipItemTest::times()
{
    const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    QVERIFY(std::abs(currentTime() - double(epoch.secsTo(QDateTime::currentDateTimeUtc()))) < 3600);

    const std::pair<double, QString> labels[] = {{59.9, u"now"_s},
                                                 {60, u"1m"_s},
                                                 {3599.9, u"59m"_s},
                                                 {3600, u"1h"_s},
                                                 {86399, u"23h"_s},
                                                 {86400, u"yesterday"_s},
                                                 {172799, u"yesterday"_s},
                                                 {172800, u"2d"_s},
                                                 {86400 * 12345, u"12345d"_s},
                                                 {-1000, u"now"_s},
                                                 {std::numeric_limits<double>::quiet_NaN(), u"now"_s}};
    for (const auto& [elapsed, label] : labels)
        QCOMPARE(RelativeTime::label(0, elapsed), label);
}

QTEST_GUILESS_MAIN(ClipItemTest)
#include "ClipItemTest.moc"
