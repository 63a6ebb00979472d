// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/kept_properties.h"

#include <QMetaProperty>
#include <QObject>

#include <optional>

#include "layout/layout_manager_storage.h"

namespace lettora::gui {
namespace {

// Copies Qt properties to and from a storage section, choosing the stored form by the property's
// type. Both directions look up the property by name, sort its type into one of these kinds and
// then switch on it, so a new kind needs a branch in saving and in restoring. A property that is
// not found, or whose type has no kind, is skipped without an error.
enum class Kind { Integer, Boolean, String, Float, StringList };

// The property spelled so, else one of that name in another letter case, the most derived
// class's first: a panel's "Height" before the widget's "height".
std::optional<QMetaProperty> propertyNamed(const QObject& object, const QString& name) {
  const QMetaObject* meta = object.metaObject();
  // An exact match wins over the search below, even if a more derived class has the name in
  // another letter case.
  if (const int exact = meta->indexOfProperty(name.toLatin1().constData()); exact >= 0) {
    return meta->property(exact);
  }
  // Qt numbers inherited properties before a class's own, so counting down meets the most derived
  // class first.
  for (int i = meta->propertyCount() - 1; i >= 0; --i) {
    const QMetaProperty property = meta->property(i);
    if (name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0) return property;
  }
  return std::nullopt;
}

std::optional<Kind> kindOf(const QMetaProperty& property) {
  // An enumeration has a type id of its own, not that of int, so it must be caught before the
  // switch.
  if (property.isEnumType()) return Kind::Integer;
  switch (property.typeId()) {
    case QMetaType::Bool:
      return Kind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return Kind::Integer;
    case QMetaType::QString:
      return Kind::String;
    case QMetaType::Double:
    case QMetaType::Float:
      return Kind::Float;
    case QMetaType::QStringList:
      return Kind::StringList;
    default:
      return std::nullopt;
  }
}

// A stored integer as the property takes it: a 32-bit property takes the low 32 bits, so that
// -1, kept as 4294967295, is -1 again.
QVariant integerFor(const QMetaProperty& property, std::int64_t value) {
  const bool wide = property.typeId() == QMetaType::LongLong ||
                    property.typeId() == QMetaType::ULongLong;
  if (wide) return QVariant::fromValue(static_cast<qint64>(value));
  // Enumerations and the narrower integers take this way too; the property converts the value to
  // its own type on writing. For example, 4294967294 becomes -2.
  return QVariant::fromValue(static_cast<qint32>(static_cast<quint32>(value)));
}

QString listSection(const QString& section, const QString& name) {
  // Section "Main\Tree" and name "Columns" give "Main\Tree\Columns".
  return section + '\\' + name;
}

}  // namespace

void saveKeptProperty(LayoutManagerStorage& storage, const QString& section, QObject& object,
                      const QString& name) {
  const auto property = propertyNamed(object, name);
  const auto kind = property ? kindOf(*property) : std::nullopt;
  // A kind exists only when a property was found, so testing it first covers the dereference that
  // follows.
  if (!kind || !property->isReadable()) return;
  const QVariant value = property->read(&object);
  switch (*kind) {
    case Kind::Integer:
      storage.writeInteger(section, name, value.toLongLong());
      break;
    case Kind::Boolean:
      storage.writeInteger(section, name, value.toBool() ? 1 : 0);
      break;
    case Kind::String:
      storage.writeString(section, name, value.toString());
      break;
    case Kind::Float:
      storage.writeFloat(section, name, value.toDouble());
      break;
    case Kind::StringList: {
      const QStringList lines = value.toStringList();
      if (lines.isEmpty()) {
        // No lines to keep: the value names the list instead, and the lines stored before stay.
        storage.writeString(section, name, QLatin1String(property->typeName()));
        break;
      }
      const QString lineSection = listSection(section, name);
      // Clears the lines of an earlier, longer list: after five lines, saving two would otherwise
      // leave "2", "3" and "4" behind.
      if (storage.sectionExists(lineSection)) storage.deleteSectionValues(lineSection);
      storage.writeInteger(lineSection, "Count", lines.size());
      for (qsizetype i = 0; i < lines.size(); ++i) {
        storage.writeString(lineSection, QString::number(i), lines[i]);
      }
      break;
    }
  }
}

void restoreKeptProperty(LayoutManagerStorage& storage, const QString& section, QObject& object,
                         const QString& name) {
  const auto property = propertyNamed(object, name);
  const auto kind = property ? kindOf(*property) : std::nullopt;
  if (!kind || !property->isWritable()) return;
  // The current value serves as the default of each read, so a value that was never stored leaves
  // the property as it is.
  const QVariant current = property->read(&object);
  switch (*kind) {
    case Kind::Integer:
      property->write(&object,
                      integerFor(*property, storage.readInteger(section, name, current.toLongLong())));
      break;
    case Kind::Boolean:
      // Any stored number other than 0 counts as true.
      property->write(&object, storage.readInteger(section, name, current.toBool() ? 1 : 0) != 0);
      break;
    case Kind::String:
      property->write(&object, storage.readString(section, name, current.toString()));
      break;
    case Kind::Float:
      property->write(&object, storage.readFloat(section, name, current.toDouble()));
      break;
    case Kind::StringList: {
      const QString lineSection = listSection(section, name);
      QStringList lines = current.toStringList();
      // The count comes from the sub-section, not from the value under the property's name. When
      // it is missing, 0 lines are read and the list is written back unchanged.
      const std::int64_t count = storage.readInteger(lineSection, "Count", 0);
      for (std::int64_t i = 0; i < count; ++i) {
        // Lines are added behind the current ones: a list holding "a" with stored "b" and "c" ends
        // as three lines. Restoring twice therefore adds them twice.
        lines << storage.readString(lineSection, QString::number(i), QString());
      }
      property->write(&object, lines);
      break;
    }
  }
}

}  // namespace lettora::gui
