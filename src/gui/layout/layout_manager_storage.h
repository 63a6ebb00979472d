// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace lettora::gui {

// Where layouts are kept: sections (a path of names joined by "\") holding named values. Every
// read returns `defaultValue` when the value is missing. One storage is shared by every form.
class LayoutManagerStorage {
 public:
  virtual ~LayoutManagerStorage() = default;

  virtual bool opened() const = 0;
  virtual bool sectionExists(const QString& section) = 0;
  virtual bool valueExists(const QString& section, const QString& name) = 0;

  virtual void writeInteger(const QString& section, const QString& name, std::int64_t value) = 0;
  virtual void writeString(const QString& section, const QString& name, const QString& value) = 0;
  virtual void writeFloat(const QString& section, const QString& name, double value) = 0;
  virtual void writeDatetime(const QString& section, const QString& name,
                             const QDateTime& value) = 0;
  virtual void writeBoolean(const QString& section, const QString& name, bool value) = 0;

  virtual std::int64_t readInteger(const QString& section, const QString& name,
                                   std::int64_t defaultValue) = 0;
  virtual QString readString(const QString& section, const QString& name,
                             const QString& defaultValue) = 0;
  virtual double readFloat(const QString& section, const QString& name, double defaultValue) = 0;
  virtual QDateTime readDatetime(const QString& section, const QString& name,
                                 const QDateTime& defaultValue) = 0;
  virtual bool readBoolean(const QString& section, const QString& name, bool defaultValue) = 0;

  // The names of the section's values.
  virtual QStringList readSection(const QString& section) = 0;
  // Without `anyOccurrence` the section with its sub-sections; with it every top-level section
  // whose name begins with `section` (a form's plain and display sections at once).
  virtual void deleteSection(const QString& section, bool anyOccurrence) = 0;
  // The section's values; its sub-sections stay.
  virtual void deleteSectionValues(const QString& section) = 0;
  virtual void deleteValue(const QString& section, const QString& name) = 0;

  virtual void save() = 0;
  virtual void open(bool readOnly) = 0;
  virtual void close() = 0;
};

}  // namespace lettora::gui
