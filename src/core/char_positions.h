#pragma once

#include <QStringView>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Searches for one character that read eight or sixteen characters at a time.

namespace char_positions_detail {

#if defined(__SSE2__)
// One bit for each of the eight characters at `data` that is the wanted one.
inline unsigned chunkMask(const char16_t* data, __m128i wanted)
{
    const __m128i equal = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)), wanted);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(equal, equal))) & 0xFFu;
}

// The same for the sixteen characters at `data`: a pass over a whole text takes half the steps.
inline unsigned wideChunkMask(const char16_t* data, __m128i wanted)
{
    const auto* chunks = reinterpret_cast<const __m128i*>(data);
    const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(chunks), wanted);
    const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(chunks + 1), wanted);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}
#endif

} // namespace char_positions_detail

// Calls visit(position) for every position of the character in the text, left to right.
template <typename Visit>
void ForEachCharPosition(QStringView text, char16_t c, Visit&& visit)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 16 <= size; i += 16) {
        for (unsigned mask = char_positions_detail::wideChunkMask(data + i, wanted); mask; mask &= mask - 1)
            visit(i + std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == c)
            visit(i);
    }
}

// The first position at or after `from` where the two characters stand one after the other, or -1.
inline qsizetype FindPairFrom(QStringView text, char16_t first, char16_t second, qsizetype from)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
    const __m128i seconds = _mm_set1_epi16(static_cast<short>(second));
    for (; i + 17 <= size; i += 16) {
        if (const unsigned mask = char_positions_detail::wideChunkMask(data + i, firsts)
                & char_positions_detail::wideChunkMask(data + i + 1, seconds))
            return i + std::countr_zero(mask);
    }
#endif
    for (; i + 1 < size; ++i) {
        if (data[i] == first && data[i + 1] == second)
            return i;
    }
    return -1;
}

// Calls visit(position) for every position where the two characters stand one after the other, left
// to right.
template <typename Visit>
void ForEachPairPosition(QStringView text, char16_t first, char16_t second, Visit&& visit)
{
    for (qsizetype at = FindPairFrom(text, first, second, 0); at >= 0; at = FindPairFrom(text, first, second, at + 1))
        visit(at);
}

// The first position at or after `from` holding the character, or -1.
inline qsizetype FindCharFrom(QStringView text, char16_t c, qsizetype from)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 8 <= size; i += 8) {
        if (const unsigned mask = char_positions_detail::chunkMask(data + i, wanted))
            return i + std::countr_zero(mask);
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == c)
            return i;
    }
    return -1;
}

// The first place at or after `from` where the marker stands whole, or -1. Found at the marker's
// first bracket (its first character when it has none): brackets are rare in answers, so few places
// are compared, and a search that ends near `from` costs no more than the characters it passes.
inline qsizetype FindMarkerFrom(QStringView text, QStringView marker, qsizetype from)
{
    from = std::max<qsizetype>(from, 0);
    if (marker.isEmpty())
        return from <= text.size() ? from : -1;
    qsizetype anchor = 0;
    while (anchor < marker.size() && !QStringView(u"[]<>").contains(marker[anchor]))
        ++anchor;
    if (anchor == marker.size())
        anchor = 0;
    const qsizetype last = text.size() - marker.size();
    for (qsizetype at = FindCharFrom(text, marker[anchor].unicode(), from + anchor); at >= 0 && at - anchor <= last;
         at = FindCharFrom(text, marker[anchor].unicode(), at + 1)) {
        if (text.sliced(at - anchor, marker.size()) == marker)
            return at - anchor;
    }
    return -1;
}
