// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/zone_names.h"

#include <algorithm>

#include "text/strings.h"

namespace lettora::mime {
namespace {

// Turns a time-zone abbreviation into its offset from UTC by scanning a constant table. Each entry
// pairs one offset with all the names that share it in a single string, which the lookup cuts at
// the spaces and compares name by name, ignoring case.
struct ZoneGroup {
  int offsetMinutes;
  std::string_view names;  // separated by single spaces
};

// The sign is written on the hours only and carried over to the minutes: hm(-9, 30) is -540 - 30 =
// -570, not -510. An offset between -1 and 0 hours cannot be written this way, as zero hours count
// as positive.
constexpr int hm(int hours, int minutes) {
  return hours * 60 + (hours < 0 ? -minutes : minutes);
}

// The names of RFC 5322 (UT, GMT, EST, EDT, CST, CDT, MST, MDT, PST, PDT) carry that standard's
// offsets; the military letters follow the modern reading (A = +0100 .. M = +1200,
// N = -0100 .. Y = -1200, Z = UTC).
const ZoneGroup kZoneGroups[] = {
    {hm(-12, 0), "BIT Y"},
    {hm(-11, 0), "NUT SST X"},
    {hm(-10, 0), "CKT HAST HST TAHT W"},
    {hm(-9, 30), "MART MIT"},
    {hm(-9, 0), "AKST GAMT GIT HADT HNY V"},
    {hm(-8, 0), "AKDT CIST HAY HNP PST U"},
    {hm(-7, 0), "HAP HNR MST PDT T"},
    {hm(-6, 0), "CST EAST GALT HAR HNC MDT S"},
    {hm(-5, 0), "CDT COT EASST EST HAC HNE PET R"},
    {hm(-4, 30), "VET"},
    {hm(-4, 0), "AMT AST BOT CLT COST ECT EDT FKT GYT HAE HNA PYT Q"},
    {hm(-3, 30), "HNT NST NT"},
    {hm(-3, 0), "ADT AMST ART BRT CLST FKST GFT HAA P PMST PYST ROTT SRT UYT"},
    {hm(-2, 30), "HAT NDT"},
    {hm(-2, 0), "FNT GST O PMDT UYST"},
    {hm(-1, 0), "AZOST CVT EGT N"},
    {hm(0, 0), "EGST GMT UCT UT UTC WET Z"},
    {hm(1, 0), "A BST CET DFT IST MET MEZ WAT WEDT WEST"},
    {hm(2, 0), "B CAT CEDT CEST EET HAEC MEST MESZ SAST WAST"},
    {hm(3, 0), "C EAT EEDT EEST FET IDT IOT MEHSZ MSK SYOT"},
    {hm(3, 30), "IRST"},
    {hm(4, 0), "AZT D GET MSD MUT RET SAMT SCT VOLT"},
    {hm(4, 30), "AFT IRDT"},
    {hm(5, 0), "E HMT MAWT MVT ORAT PKT TFT TJT TMT UZT"},
    {hm(5, 30), "SLST"},
    {hm(5, 45), "NPT"},
    {hm(6, 0), "BIOT BTT F KGT VOST YEKT"},
    {hm(6, 30), "CCT MMT"},
    {hm(7, 0), "CXT DAVT G HOVT ICT KRAT OMST THA WIT"},
    {hm(8, 0), "ACT AWST BDT CHOT CIT CT H HKT MYT SGT ULAT"},
    {hm(8, 45), "CWST"},
    {hm(9, 0), "AWDT EIT I IRKT JST KST TLT WDT WST"},
    {hm(9, 30), "ACST"},
    {hm(10, 0), "AEST ChST CHUT DDUT K PGT VLAT YAKT"},
    {hm(10, 30), "ACDT LHST"},
    {hm(11, 0), "AEDT KOST L MIST NCT PONT SAKT SBT VUT"},
    {hm(11, 30), "NFT"},
    {hm(12, 0), "FJT GILT M MAGT MHT NZST PETT TVT WAKT"},
    {hm(12, 45), "CHAST"},
    {hm(13, 0), "NZDT PHOT TKT TOT"},
    {hm(13, 45), "CHADT"},
    {hm(14, 0), "LINT"},
};

}  // namespace

std::optional<int> zoneNameOffsetMinutes(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // The first match wins, so a name should stand in one group only. "est" passes the groups before
  // -5 hours, then CDT, COT and EASST, and returns -300 at EST.
  for (const ZoneGroup& group : kZoneGroups) {
    std::string_view rest = group.names;
    while (!rest.empty()) {
      // Whole names are compared, so "ES" does not match "EST". The last name has no space after
      // it: find gives npos, which is cut to the length of the rest.
      const std::size_t end = std::min(rest.find(' '), rest.size());
      if (text::equalsIgnoreCase(rest.substr(0, end), name)) return group.offsetMinutes;
      // Steps over the name and its space; the bound keeps the step after the last name from
      // passing the end.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
  return std::nullopt;
}

}  // namespace lettora::mime
