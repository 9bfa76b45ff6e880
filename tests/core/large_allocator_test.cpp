// A long array grown past the size that is mapped apart keeps what it held, whether that was in a
// block of the heap or one of its own, and takes what is written after.
#include "core/reading/large_allocator.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(LargeArrays, RoomMappedApartKeepsWhatTheArrayHeld)
{
    constexpr std::size_t kRoom = std::size_t(10) << 20;   // 40 MB: a block of its own, in huge pages
    for (const std::size_t held : {std::size_t(0), std::size_t(1000), std::size_t(3) << 20}) {
        LargeVector<quint32> array(held);
        std::iota(array.begin(), array.end(), quint32(7));
        array.reserve(kRoom);
        ASSERT_GE(array.capacity(), kRoom);
        ASSERT_EQ(array.size(), held);
        for (std::size_t k = held; k < kRoom; ++k)
            array.push_back(quint32(k + 7));
        for (std::size_t k = 0; k < kRoom; ++k)
            ASSERT_EQ(array[k], quint32(k + 7)) << "held " << held << ", at " << k;
    }
}

} // namespace
