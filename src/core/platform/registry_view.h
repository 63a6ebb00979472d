// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "text/bytes.h"

namespace lettora::platform {

// A registry that cannot be read, or a value of another type than the caller needs.
class RegistryError : public Error {
 public:
  using Error::Error;
};

// The value types of the Windows registry, by their stored numbers.
enum class RegistryValueType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  DwordBigEndian = 5,
  Link = 6,
  MultiString = 7,
  Qword = 11,
};

// One value as read: strings as UTF-8 text (a multi-string's parts joined by zero bytes, an
// expandable string not expanded), numbers as numbers, everything else as its stored bytes.
struct RegistryValue {
  RegistryValueType type = RegistryValueType::None;
  std::string text;
  std::uint64_t number = 0;
  Bytes data;

  bool isString() const {
    return type == RegistryValueType::String || type == RegistryValueType::ExpandString ||
           type == RegistryValueType::Link;
  }
  bool isInteger() const {
    return type == RegistryValueType::Dword || type == RegistryValueType::DwordBigEndian ||
           type == RegistryValueType::Qword;
  }
};

// A read-only view of one registry root. Key paths are "\"-separated and relative to the root
// ("" is the root itself); key and value names compare without regard to case. The default
// value of a key has the empty name.
class RegistryView {
 public:
  virtual ~RegistryView() = default;

  virtual bool hasKey(std::string_view keyPath) const = 0;
  // The names of the key's sub-keys in stored order; nothing when the key does not exist.
  virtual std::optional<std::vector<std::string>> subKeyNames(std::string_view keyPath) const = 0;
  // Nothing when the key or the value does not exist.
  virtual std::optional<RegistryValue> value(std::string_view keyPath,
                                             std::string_view name) const = 0;
};

// A string value: empty when the key or the value is missing. Throws RegistryError "... is not
// a string" when it has another type.
std::string readString(const RegistryView& view, std::string_view keyPath, std::string_view name);

// The parts of a key path between its backslashes, empty parts dropped.
std::vector<std::string_view> keyPathParts(std::string_view keyPath);

}  // namespace lettora::platform
