// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/iconv_names.h"

#include <algorithm>
#include <array>

namespace lettora::text {
namespace {

struct CodePageConverter {
  int codePage;
  const char* iconvName;
};

// Sorted by code page. Only exact counterparts are listed: glibc has no converter for DOS-720,
// HZ-GB-2312, ISCII, the CNS/Eten/TCA/Wang Taiwan pages, IA5 IRV, Europa, most Mac pages and a
// few EBCDIC pages (833, 838, 924, 931), so those fall back to the 8-bit encoding.
constexpr auto kConverters = std::to_array<CodePageConverter>({
    {37, "IBM037"},         {437, "IBM437"},
    {500, "IBM500"},        {708, "ASMO-708"},
    {737, "CP737"},         {775, "IBM775"},
    {850, "IBM850"},        {852, "IBM852"},
    {855, "IBM855"},        {857, "IBM857"},
    {858, "IBM858"},        {860, "IBM860"},
    {861, "IBM861"},        {862, "IBM862"},
    {863, "IBM863"},        {864, "IBM864"},
    {865, "IBM865"},        {866, "IBM866"},
    {869, "IBM869"},        {870, "IBM870"},
    {874, "WINDOWS-874"},   {875, "IBM875"},
    {932, "CP932"},         {936, "CP936"},
    {949, "CP949"},         {950, "CP950"},
    {1026, "IBM1026"},      {1047, "IBM1047"},
    {1140, "IBM1140"},      {1141, "IBM1141"},
    {1142, "IBM1142"},      {1143, "IBM1143"},
    {1144, "IBM1144"},      {1145, "IBM1145"},
    {1146, "IBM1146"},      {1147, "IBM1147"},
    {1148, "IBM1148"},      {1149, "IBM1149"},
    {1200, "UTF-16LE"},     {1201, "UTF-16BE"},
    {1250, "CP1250"},       {1251, "CP1251"},
    {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},
    {1256, "CP1256"},       {1257, "CP1257"},
    {1258, "CP1258"},       {1361, "JOHAB"},
    {10000, "MACINTOSH"},   {10007, "CP10007"},
    {10017, "MAC-UK"},      {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},      {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},    {20106, "ISO646-DE"},
    {20107, "ISO646-SE"},   {20108, "ISO646-NO"},
    {20261, "T.61-8BIT"},   {20269, "ISO_6937"},
    {20273, "IBM273"},      {20277, "IBM277"},
    {20278, "IBM278"},      {20280, "IBM280"},
    {20284, "IBM284"},      {20285, "IBM285"},
    {20290, "IBM290"},      {20297, "IBM297"},
    {20420, "IBM420"},      {20423, "IBM423"},
    {20424, "IBM424"},      {20866, "KOI8-R"},
    {20871, "IBM871"},      {20880, "IBM880"},
    {20905, "IBM905"},      {20932, "EUC-JP"},
    {20936, "GB2312"},      {20949, "EUC-KR"},
    {21025, "IBM1025"},     {21866, "KOI8-U"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {38598, "ISO-8859-8"},  // logical order is a property of the text, not of the bytes
    {50220, "ISO-2022-JP"}, {50221, "ISO-2022-JP-3"},  // adds the half-width katakana set (ESC ( I)
    {50225, "ISO-2022-KR"}, {50227, "ISO-2022-CN"},
    {50930, "IBM930"},      {50933, "IBM933"},
    {50935, "IBM935"},      {50937, "IBM937"},
    {50939, "IBM939"},      {51936, "EUC-CN"},
    {51949, "EUC-KR"},      {54936, "GB18030"},
    {65000, "UTF-7"},
});

static_assert(std::ranges::is_sorted(kConverters, {}, &CodePageConverter::codePage));

}  // namespace

const char* iconvNameForCodePage(int codePage) {
  const auto it = std::ranges::lower_bound(kConverters, codePage, {}, &CodePageConverter::codePage);
  return it != kConverters.end() && it->codePage == codePage ? it->iconvName : nullptr;
}

}  // namespace lettora::text
