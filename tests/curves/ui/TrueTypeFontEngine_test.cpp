// The TrueType reader's character map against the system's font engine,
// which needs the Qt Gui application the dialog tests run under.
#include "curves/truetype/CTrueTypeFontFile.h"

#include "curves/FontTestSupport.h"

#include <gtest/gtest.h>

#include <QRawFont>
#include <QString>

#include <filesystem>

namespace truetype_engine_test {

class TrueTypeFontEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(font_test_support::DejaVuSansPath()))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_EQ(font.Open(font_test_support::DejaVuSansPath()), 1);
    }

    CTrueTypeFontFile font;
};

// Every printable code of the basic plane maps as the system's font engine maps it.
void ExpectSameGlyphIndices(const CTrueTypeFontFile& font, const char* path)
{
    const QRawFont raw(QString::fromUtf8(path), 12);
    ASSERT_TRUE(raw.isValid());
    int mismatches = 0;
    for (char32_t code = 0x20; code < 0xFFFF && mismatches < 5; ++code) {
        if (code >= 0xD800 && code < 0xE000)
            continue;  // surrogates are no characters
        const QList<quint32> expected = raw.glyphIndexesForString(QString(QChar(char16_t(code))));
        if (expected.size() != 1 || font.GetGlyphIndex(code) != expected[0]) {
            ADD_FAILURE() << "code " << code;
            ++mismatches;
        }
    }
}

TEST_F(TrueTypeFontEngineTest, GlyphIndicesAgreeWithTheSystemFontEngine)
{
    ExpectSameGlyphIndices(font, font_test_support::DejaVuSansPath());
    EXPECT_EQ(font.GetGlyphIndex(0x0378), 0);  // outside every segment
    EXPECT_EQ(font.GetGlyphIndex(0x110000), 0);
}

TEST_F(TrueTypeFontEngineTest, CharacterMapsOfMoreThanTwoHundredSegments)
{
    const char* mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    CTrueTypeFontFile monoFont;
    ASSERT_EQ(monoFont.Open(mono), 1);
    EXPECT_GT(monoFont.GetSegmentCount(), 200);
    ExpectSameGlyphIndices(monoFont, mono);
}

}  // namespace truetype_engine_test
