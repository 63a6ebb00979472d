// SPDX-License-Identifier: GPL-3.0-or-later
// The registry views: Wine's registry text files and hive files read through libhivex.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/registry_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "platform/hive_registry.h"
#include "platform/wine_registry_file.h"

namespace lettora {
namespace {

using platform::RegistryValueType;

// Checks that keys, values and subkey names are found without regard to case, both in Wine's
// registry text and in hive files, and that input of another kind is refused. The Wine tests parse
// text built in the test, either one value line per row or a small file with several keys. The
// hive tests write a file into a temporary folder and open it again. Both views answer the same
// queries, and an absent key or value gives an empty result, while a file of the wrong kind throws
// RegistryError.
struct ValueRow : fixtures::NamedRow {
  std::string line;  // one value line of a registry file
  RegistryValueType type;
  std::string text;  // the stored bytes for a binary value
  // Stays 0 for strings and binary values; the test compares it for those rows too.
  std::uint64_t number;
};

class WineRegistryValueTest : public ::testing::TestWithParam<ValueRow> {};

// The row's line goes below a version line and one key. The key is written with a doubled
// backslash, as the text format escapes it, and looked up with a single one.
TEST_P(WineRegistryValueTest, ReadsTheValueLine) {
  const ValueRow& row = GetParam();
  const auto file = platform::parseWineRegistry("WINE REGISTRY Version 2\n\n[Software\\\\Test] 1\n" +
                                                row.line + "\n");
  const auto value = file.keys.value("Software\\Test", "v");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->type, row.type);
  // Binary values carry their bytes in data, the other types in text. A Dword row therefore
  // expects an empty text.
  EXPECT_EQ(row.type == RegistryValueType::Binary ? value->data : value->text, row.text);
  EXPECT_EQ(value->number, row.number);
}

// Some rows worked through: \x20ac is U+20AC and comes out as the UTF-8 bytes E2 82 AC, the pair
// d83d de00 joins to U+1F600, and hex(4):10,27,00,00 is little-endian 0x2710, so 10000. The hex(2)
// row is UTF-16 text whose closing zero is dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, WineRegistryValueTest,
    ::testing::Values(
        ValueRow{"PlainString", R"("v"="Main Identity")", RegistryValueType::String,
                 "Main Identity", 0},
        ValueRow{"EscapedBackslashesAndQuotes", R"("v"="C:\\users\\\"x\"")",
                 RegistryValueType::String, "C:\\users\\\"x\"", 0},
        ValueRow{"HexEscapeOfNonAscii", R"("v"="Gr\x00fc\x00dfe \x20ac")",
                 RegistryValueType::String, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 0},
        ValueRow{"SurrogatePairInHexEscapes", R"("v"="\xd83d\xde00")", RegistryValueType::String,
                 "\xF0\x9F\x98\x80", 0},
        ValueRow{"OctalAndCEscapes", R"("v"="a\tb\0")", RegistryValueType::String,
                 std::string("a\tb\0", 4), 0},
        ValueRow{"ExpandString", R"("v"=str(2):"%USERPROFILE%\\Local Settings")",
                 RegistryValueType::ExpandString, "%USERPROFILE%\\Local Settings", 0},
        ValueRow{"Dword", R"("v"=dword:0000002a)", RegistryValueType::Dword, "", 42},
        ValueRow{"HexBytesOverContinuationLines", "\"v\"=hex:01,02,\\\n  03,04",
                 RegistryValueType::Binary, "\x01\x02\x03\x04", 0},
        ValueRow{"Utf16ExpandStringAsHex",
                 "\"v\"=hex(2):25,00,55,00,25,00,5c,00,\\\n  4d,00,00,00",
                 RegistryValueType::ExpandString, "%U%\\M", 0},
        ValueRow{"DwordAsHex", R"("v"=hex(4):10,27,00,00)", RegistryValueType::Dword, "", 10000},
        ValueRow{"ValueNameIgnoringCase", R"("V"="upper")", RegistryValueType::String, "upper",
                 0}),
    fixtures::rowName<ValueRow>);

// No section names Identities itself, so it must exist as the parent of its subkeys. The # lines
// and the line that is no value are passed over without an error.
TEST(WineRegistryFileTest, KeysNestAndCompareWithoutCase) {
  const auto file = platform::parseWineRegistry(
      "WINE REGISTRY Version 2\n"
      ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
      "\n#arch=win64\n"
      "[Identities\\\\{B} ] 1700000000\n"
      "#time=1d9\n"
      "@=\"default\"\n"
      "\n[Identities\\\\{A}] 1700000000\n"
      "\"Username\"=\"Anna\"\n"
      "[Identities\\\\{A}\\\\Software] 1700000000\n"
      "not a value line\n");
  EXPECT_EQ(file.relativeTo, "\\User\\S-1-5-21-0-0-0-1000");
  // Subkeys come in file order, not sorted, and the space before the bracket belongs to the name
  // {B}. Software lies one level deeper and is not listed.
  EXPECT_EQ(file.keys.subKeyNames("IDENTITIES"), (std::vector<std::string>{"{B} ", "{A}"}));
  EXPECT_EQ(file.keys.value("identities\\{a}", "USERNAME")->text, "Anna");
  // The empty name asks for the key's default value, the line written with @.
  EXPECT_EQ(file.keys.value("Identities\\{B} ", "")->text, "default");
  EXPECT_TRUE(file.keys.hasKey("Identities\\{A}\\software"));
  EXPECT_FALSE(file.keys.hasKey("Identities\\{C}"));
  EXPECT_FALSE(file.keys.value("Identities\\{A}", "Missing").has_value());
  // A missing key gives no list at all, which differs from an empty list.
  EXPECT_FALSE(file.keys.subKeyNames("Nothing").has_value());
}

TEST(WineRegistryFileTest, AnotherFileIsRefused) {
  EXPECT_THROW(platform::parseWineRegistry("REGEDIT4\n[HKEY_CURRENT_USER]\n"),
               platform::RegistryError);
  EXPECT_THROW(platform::parseWineRegistry(""), platform::RegistryError);
  EXPECT_THROW(platform::loadWineRegistry("/nonexistent/user.reg"), platform::RegistryError);
}

TEST(WineRegistryFileTest, WrittenKeysReadBack) {
  const std::vector<fixtures::RegKey> keys = {
      {"Software\\Microsoft\\Windows Mail",
       {fixtures::regExpandString("Store Root", "%USERPROFILE%\\Mail \"1\""),
        fixtures::regDword("Count", 7)}}};
  // The quotes and backslashes must survive both the writer's escaping and the parser's
  // unescaping.
  const auto file = platform::parseWineRegistry(fixtures::wineRegistryText(keys));
  EXPECT_EQ(file.keys.value("software\\microsoft\\windows mail", "store root")->text,
            "%USERPROFILE%\\Mail \"1\"");
  EXPECT_EQ(file.keys.value("Software\\Microsoft\\Windows Mail", "Count")->number, 7u);
}

TEST(HiveRegistryTest, KeysAndValuesWrittenThroughLibhivexReadBack) {
  const fixtures::TempDir dir;
  const auto hive = dir.path() / "NTUSER.DAT";
  fixtures::writeHive(hive, {{"Identities\\{B}", {fixtures::regString("Username", "B\xC3\xA4r")}},
                             {"Identities\\{A}",
                              {fixtures::regDword("Identity Ordinal", 3),
                               fixtures::regExpandString("Path", "%USERPROFILE%\\x")}}});
  const platform::HiveRegistry registry(hive);
  const auto names = registry.subKeyNames("identities");
  ASSERT_TRUE(names.has_value());
  // Only the number of names is compared, so the test does not depend on their order in the hive.
  EXPECT_EQ(names->size(), 2u);
  EXPECT_EQ(registry.value("IDENTITIES\\{b}", "username")->text, "B\xC3\xA4r");
  const auto ordinal = registry.value("Identities\\{A}", "Identity Ordinal");
  EXPECT_EQ(ordinal->type, RegistryValueType::Dword);
  EXPECT_EQ(ordinal->number, 3u);
  EXPECT_EQ(registry.value("Identities\\{A}", "Path")->type, RegistryValueType::ExpandString);
  EXPECT_FALSE(registry.hasKey("Identities\\{C}"));
  EXPECT_FALSE(registry.value("Identities\\{A}", "Username").has_value());
  // A number is not turned into text: reading a Dword as a string throws.
  EXPECT_THROW((void)platform::readString(registry, "Identities\\{A}", "Identity Ordinal"),
               platform::RegistryError);
}

TEST(HiveRegistryTest, AFileThatIsNoHiveIsRefused) {
  const fixtures::TempDir dir;
  // The text starts with a hive's signature, so those four bytes alone must not be enough.
  const auto file = dir.write("NTUSER.DAT", "regf but not really");
  // Braces are needed here, since with parentheses the statement would declare a variable named
  // file.
  EXPECT_THROW(platform::HiveRegistry{file}, platform::RegistryError);
}

}  // namespace
}  // namespace lettora
