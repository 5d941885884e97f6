// Latin-1 for X's STRING type: every Latin-1 byte round-trips through UTF-8,
// and what Latin-1 lacks becomes '?'.
#include "latin1_text.h"

#include <gtest/gtest.h>

using namespace orva::host;

namespace
{

TEST(Latin1Text, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(Latin1FromUtf8(Utf8FromLatin1(all)), all);
    EXPECT_EQ(Utf8FromLatin1("Gr\xFC\xDF"), "Grüß");
}

TEST(Latin1Text, WhatLatin1LacksBecomesAQuestionMark)
{
    const struct
    {
        const char* utf8;
        const char* latin1;
    } cases[] = {
        {"€ 5", "? 5"},              // three bytes
        {"שלום", "????"},            // two bytes beyond U+00FF
        {"a\xF0\x9D\x84\x9E", "a?"}, // four bytes
        {"\xC3", "?"},               // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
}

} // namespace
