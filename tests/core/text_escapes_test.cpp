/*
 * Pins the text converters to fixed input and output pairs: two token encodings and their shared
 * decoder, percent encoding and decoding, UTF-8 decoding on short and long inputs, and form-value
 * escaping.
 */
#include "core/text_escapes.h"

#include <QList>

#include <gtest/gtest.h>

// The decoder is not an exact inverse. Both ampersands encode to one token, which decodes to the
// fullwidth one. A lone line feed comes back as a carriage return and line feed, and a lone
// carriage return is left as it is.
TEST(TextEscapes, EncodeAndDecodeFollowTheirTables)
{
    EXPECT_EQ(VmrEncodeAA("a+b&c%d"), "accdd!!b!123!cddee!!d");
    EXPECT_EQ(VmrDecodeAA("accdd!!b!123!cddee!!d"), "a+b＆c%d");
    EXPECT_EQ(VmrEncodeAA("a＆b"), "a!123!b");
    EXPECT_EQ(VmrEncodeAA("one\r\ntwo\nthree\rfour"), "one!줄바꿈!two!줄!three\rfour");
    EXPECT_EQ(VmrEncodeBB("김\"철수\" & 이+박\r\n최\n"), "김!특문3!철수!특문3! !특문1! 이!특문2!박!줄바꿈!최!줄!");
    EXPECT_EQ(VmrDecodeAA("김!특문3!철수!특문3! !특문1! 이!특문2!박!줄바꿈!최!줄!"), "김\"철수\" ＆ 이+박\r\n최\r\n");
    EXPECT_EQ(VmrDecodeAA("1플랏뚜ㅋ1"), "1+1");
    EXPECT_EQ(VmrDecodeAA("!줄!"), "\r\n");
    // Tokens overlap: "!123!" is replaced before "ddee!!".
    EXPECT_EQ(VmrDecodeAA("ddee!!123!"), "ddee!＆");
}

TEST(TextEscapes, PercentForms)
{
    // Each UTF-8 byte is escaped in uppercase hex, plain letters included.
    EXPECT_EQ(URLEncode("\t"), "%09");
    EXPECT_EQ(URLEncode("가A"), "%EA%B0%80%41");
    EXPECT_EQ(URLEncode(""), "");
    EXPECT_EQ(URLDecode(URLEncode("안녕!줄!하세요 & 100%")), "안녕!줄!하세요 & 100%");

    struct Case { const char* in; QString out; };
    // Malformed input never fails: a cut or trailing escape gives "?", and characters outside
    // escapes are dropped, so "abc%41" yields only "A".
    for (const Case& c : {Case{"%EA%B0%80", "가"}, Case{"abc%41", "A"}, Case{"%4", "?"}, Case{"abc", ""},
                          Case{"", ""}, Case{"%4a%4G", QString("J") + QChar(4)}, Case{"%41%", "A?"}}) {
        EXPECT_EQ(URLDecode(c.in), c.out) << c.in;
    }
    EXPECT_EQ(URLDecode("%G1"), QString(QChar(0)));
}

TEST(TextEscapes, Utf8Decoding)
{
    EXPECT_EQ(UTF8ToString(QByteArray("\xEA\xB0\x80")), "가");
    EXPECT_EQ(UTF8ToString(QByteArray("\xFF")), QString(QChar(0xFFFD)));
    EXPECT_EQ(UTF8ToString(QByteArray()), "");
}

// A long answer is decoded on its own path; it reads every byte as a short one does: a leading byte
// order mark dropped and a later one kept, each malformed, overlong or cut sequence replaced, a
// character beyond 16 bits as two.
TEST(TextEscapes, LongTextsDecodeAsShortOnes)
{
    const QList<QByteArray> pieces{"\xEF\xBB\xBF", "num[", "\xEA\xB0\x80", "\xFF", "\xC0\xAF", "\xED\xA0\x80",
                                   "\xF0\x9F\x98\x80", "\xE2\x82", QByteArray(1, '\0'), "\x80\x80", "]num<brrr>\r\n"};
    for (const QByteArray& end : {QByteArray(), QByteArray("\xF0\x9F\x98"), QByteArray("\xC3")}) {
        QByteArray bytes;
        // The draw starts at 1, so each run builds the same bytes, stopping once past 5 << 20 =
        // 5,242,880 bytes.
        for (quint32 draw = 1; bytes.size() < (qsizetype(5) << 20);) {
            draw = draw * 1103515245u + 12345u;
            bytes += pieces.at(qsizetype((draw >> 16) % quint32(pieces.size())));
        }
        bytes.prepend("\xEF\xBB\xBF");
        bytes += end;
        const QString decoded = UTF8ToString(bytes);
        // Sizes are asserted first and the strings are compared inside EXPECT_TRUE, so a mismatch
        // does not print megabytes of text.
        ASSERT_EQ(decoded.size(), QString::fromUtf8(bytes).size());
        EXPECT_TRUE(decoded == QString::fromUtf8(bytes));
    }
}

TEST(TextEscapes, FormValueEncodesOnlyTheFormCharacters)
{
    // Only "&", "+" and "%" are escaped; "=", spaces and non-ASCII letters pass through unchanged.
    EXPECT_EQ(FormValue("A&B=C+D 100% 김"), "A%26B=C%2BD 100%25 김");
    EXPECT_EQ(FormValue("010-1234-5678"), "010-1234-5678");
}
