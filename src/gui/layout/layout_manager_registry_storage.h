// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

#include <memory>

#include "layout/layout_manager_storage.h"

namespace lettora::gui {

// The layout storage over the user's settings, in the place the root key name gives: on Windows
// the registry key itself, elsewhere an INI file in the user's configuration folder named after
// it (the program's is Tarnix/Lettora-2.x.conf). A section is a group of the key or file; "\"
// in section names separates the groups.
//
// Integers keep the registry's rule: a value whose high 32 bits are zero or that is negative
// is kept as its low 32 bits (a DWORD), read back zero-extended, so -1 comes back as
// 4294967295 and becomes -1 again in a 32-bit property; larger values are kept whole.
// Floats and date-times are kept as the IEEE double (a date-time as days since 1899-12-30),
// booleans as 1 or 0.
class LayoutManagerRegistryStorage : public LayoutManagerStorage {
 public:
  // The program's root key name.
  static constexpr const char* kProgramRootKeyName = "SOFTWARE\\Tarnix\\Lettora\\2.x";

  explicit LayoutManagerRegistryStorage(QString rootKeyName = "SOFTWARE");
  ~LayoutManagerRegistryStorage() override;

  // The program's one storage, at kProgramRootKeyName.
  static std::shared_ptr<LayoutManagerRegistryStorage> forProgram();

  const QString& rootKeyName() const { return m_rootKeyName; }
  // Stored with a trailing "\".
  void setRootKeyName(const QString& name);

  bool opened() const override { return m_storage != nullptr; }
  bool sectionExists(const QString& section) override;
  bool valueExists(const QString& section, const QString& name) override;

  void writeInteger(const QString& section, const QString& name, std::int64_t value) override;
  void writeString(const QString& section, const QString& name, const QString& value) override;
  void writeFloat(const QString& section, const QString& name, double value) override;
  void writeDatetime(const QString& section, const QString& name,
                     const QDateTime& value) override;
  void writeBoolean(const QString& section, const QString& name, bool value) override;

  std::int64_t readInteger(const QString& section, const QString& name,
                           std::int64_t defaultValue) override;
  QString readString(const QString& section, const QString& name,
                     const QString& defaultValue) override;
  double readFloat(const QString& section, const QString& name, double defaultValue) override;
  QDateTime readDatetime(const QString& section, const QString& name,
                         const QDateTime& defaultValue) override;
  bool readBoolean(const QString& section, const QString& name, bool defaultValue) override;

  QStringList readSection(const QString& section) override;
  void deleteSection(const QString& section, bool anyOccurrence) override;
  void deleteSectionValues(const QString& section) override;
  void deleteValue(const QString& section, const QString& name) override;

  void save() override;
  void open(bool readOnly) override;
  void close() override;

 private:
  QSettings& settings();
  // The settings key of a section, or of a value in it.
  QString groupOf(const QString& section) const;
  QString keyOf(const QString& section, const QString& name) const;
  void write(const QString& section, const QString& name, const QVariant& value);
  // The stored value as a number; "Invalid data type for '%s'" when it is none.
  std::int64_t storedInteger(const QString& section, const QString& name);
  double storedFloat(const QString& section, const QString& name);

  QString m_rootKeyName;
  std::unique_ptr<QSettings> m_storage;
};

}  // namespace lettora::gui
