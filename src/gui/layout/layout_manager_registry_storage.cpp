// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout_manager_registry_storage.h"

#include <QCoreApplication>

#include <cmath>

#include "layout/layout_errors.h"

namespace lettora::gui {
namespace {

// The settings a root key names: on Windows that key below HKEY_CURRENT_USER itself; elsewhere
// a file in the user's configuration folder named after the key without its "SOFTWARE",
// "SOFTWARE\Tarnix\Lettora\2.x" being Tarnix/Lettora-2.x.conf. A root key naming no
// organisation is the running application's file.
std::unique_ptr<QSettings> settingsOf(const QString& rootKeyName) {
#ifdef Q_OS_WIN
  // The trailing "\" that setRootKeyName adds stays in the path here, while the other branch drops
  // it when splitting the key.
  return std::make_unique<QSettings>("HKEY_CURRENT_USER\\" + rootKeyName,
                                     QSettings::NativeFormat);
#else
  // Skipping empty parts discards the piece behind the trailing "\", so it can't end up in the
  // file name as an extra "-".
  QStringList parts = rootKeyName.split('\\', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.first().compare("SOFTWARE", Qt::CaseInsensitive) == 0) {
    parts.removeFirst();
  }
  // The constructor's default key, "SOFTWARE", ends up here, since its only part has just been
  // removed.
  if (parts.isEmpty()) {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
  }
  // Taking the organisation out of the list first leaves just the remaining parts for the join
  // below.
  const QString organisation = parts.takeFirst();
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                     parts.join('-'));
#endif
}

// Date-times are kept as the days since this midnight, the fraction being the time of day.
const QDateTime& dayZero() {
  // Created on first use and then shared; it is in local time, as are the date-times readDatetime
  // builds from it.
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}
// 24 * 60 * 60 * 1000. writeDatetime divides by it and readDatetime multiplies by it, so changing
// it would shift the date-times already stored.
constexpr double kMsecsPerDay = 86400000.0;

// Returns the message as UTF-8 for LayoutManagerError, naming the value but not its section.
std::string invalidDataType(const QString& name) {
  return QCoreApplication::translate("lettora::gui::LayoutManagerRegistryStorage",
                                     "Invalid data type for '%1'")
      .arg(name)
      .toStdString();
}

}  // namespace

// Opens nothing yet: opened() stays false until an operation first needs the settings.
LayoutManagerRegistryStorage::LayoutManagerRegistryStorage(QString rootKeyName) {
  setRootKeyName(rootKeyName);
}

LayoutManagerRegistryStorage::~LayoutManagerRegistryStorage() = default;

// Makes a new object on each call; forms share one storage by passing the pointer on.
std::shared_ptr<LayoutManagerRegistryStorage> LayoutManagerRegistryStorage::forProgram() {
  return std::make_shared<LayoutManagerRegistryStorage>(kProgramRootKeyName);
}

void LayoutManagerRegistryStorage::setRootKeyName(const QString& name) {
  // A name that already ends in "\" is kept, so setting rootKeyName() again adds no second one. An
  // empty name stays empty.
  m_rootKeyName = name.endsWith('\\') || name.isEmpty() ? name : name + '\\';
  // The next operation opens the settings of the new key.
  close();
}

// Does nothing while settings are open, so a changed root key takes effect only after close(). The
// read-only request is ignored.
void LayoutManagerRegistryStorage::open(bool /*readOnly*/) {
  if (!m_storage) m_storage = settingsOf(m_rootKeyName);
}

// Destroying the QSettings flushes its pending changes. Closing is not final, because the next
// operation opens the settings again through settings().
void LayoutManagerRegistryStorage::close() {
  m_storage.reset();
}

// Writes pending changes out and takes in those made by other processes. Without open settings
// there is nothing to flush, and none are opened for it.
void LayoutManagerRegistryStorage::save() {
  if (m_storage) m_storage->sync();
}

// Opens the settings on demand. The reference is good only until close() or setRootKeyName(), so
// it must not be kept between calls.
QSettings& LayoutManagerRegistryStorage::settings() {
  open(false);
  return *m_storage;
}

QString LayoutManagerRegistryStorage::groupOf(const QString& section) const {
  QString group = section;
  // QSettings separates groups with "/". Trailing separators go too, so that "Form\Layout\" gives
  // "Form/Layout" and keyOf doesn't double the slash.
  group.replace('\\', '/');
  while (group.endsWith('/')) group.chop(1);
  return group;
}

QString LayoutManagerRegistryStorage::keyOf(const QString& section, const QString& name) const {
  const QString group = groupOf(section);
  // An empty section puts the value directly at the root of the settings.
  return group.isEmpty() ? name : group + '/' + name;
}

bool LayoutManagerRegistryStorage::sectionExists(const QString& section) {
  QSettings& store = settings();
  store.beginGroup(groupOf(section));
  // A section exists only through its content: one value or one sub-section is enough, and an
  // emptied section counts as missing.
  const bool exists = !store.childKeys().isEmpty() || !store.childGroups().isEmpty();
  // Each beginGroup needs its endGroup, as the same QSettings serves later calls, whose full paths
  // would otherwise be looked up below this group.
  store.endGroup();
  return exists;
}

bool LayoutManagerRegistryStorage::valueExists(const QString& section, const QString& name) {
  return settings().contains(keyOf(section, name));
}

// The typed writers all end here. The value may stay in memory until save(), close() or a later
// automatic sync.
void LayoutManagerRegistryStorage::write(const QString& section, const QString& name,
                                         const QVariant& value) {
  QSettings& store = settings();
  // A store that cannot be written leaves the layout as it was.
  if (store.isWritable()) store.setValue(keyOf(section, name), value);
}

void LayoutManagerRegistryStorage::writeInteger(const QString& section, const QString& name,
                                                std::int64_t value) {
  // 5000000000 >> 32 is 1, so it is kept whole; 7 gives 0 and -1 gives -1, so both are cut to 32
  // bits.
  if ((value >> 32) <= 0) {
    write(section, name, static_cast<quint32>(value));
  } else {
    write(section, name, static_cast<qint64>(value));
  }
}

void LayoutManagerRegistryStorage::writeString(const QString& section, const QString& name,
                                               const QString& value) {
  write(section, name, value);
}

void LayoutManagerRegistryStorage::writeFloat(const QString& section, const QString& name,
                                              double value) {
  write(section, name, value);
}

void LayoutManagerRegistryStorage::writeDatetime(const QString& section, const QString& name,
                                                 const QDateTime& value) {
  // 1899-12-31 06:00 is 108000000 ms after the zero date and is stored as 1.25; earlier dates
  // become negative.
  writeFloat(section, name, static_cast<double>(dayZero().msecsTo(value)) / kMsecsPerDay);
}

void LayoutManagerRegistryStorage::writeBoolean(const QString& section, const QString& name,
                                                bool value) {
  write(section, name, static_cast<quint32>(value ? 1 : 0));
}

// Callers check valueExists first: a missing value can't be converted and would throw here instead
// of giving a default.
std::int64_t LayoutManagerRegistryStorage::storedInteger(const QString& section,
                                                         const QString& name) {
  const QVariant stored = settings().value(keyOf(section, name));
  bool ok = false;
  // INI files hand numbers back as text, so text is parsed as a decimal integer: "42" is accepted,
  // "12.5" is not.
  const qlonglong value = stored.typeId() == QMetaType::QString
                              ? stored.toString().trimmed().toLongLong(&ok)
                              : stored.toLongLong(&ok);
  // A failed conversion yields 0, so only the flag tells it from a stored 0.
  if (!ok) {
    throw LayoutManagerError(invalidDataType(name));
  }
  return value;
}

double LayoutManagerRegistryStorage::storedFloat(const QString& section, const QString& name) {
  const QVariant stored = settings().value(keyOf(section, name));
  bool ok = false;
  const double value = stored.typeId() == QMetaType::QString
                           ? stored.toString().trimmed().toDouble(&ok)
                           : stored.toDouble(&ok);
  // Text such as "inf" or "nan" parses as a double but is refused, since readDatetime could not
  // round it to milliseconds.
  if (!ok || !std::isfinite(value)) {
    throw LayoutManagerError(invalidDataType(name));
  }
  return value;
}

std::int64_t LayoutManagerRegistryStorage::readInteger(const QString& section,
                                                       const QString& name,
                                                       std::int64_t defaultValue) {
  // The default covers a missing value only; one that is present but not an integer throws
  // LayoutManagerError. The float, date-time and boolean reads behave alike.
  return valueExists(section, name) ? storedInteger(section, name) : defaultValue;
}

QString LayoutManagerRegistryStorage::readString(const QString& section, const QString& name,
                                                 const QString& defaultValue) {
  if (!valueExists(section, name)) return defaultValue;
  const QVariant stored = settings().value(keyOf(section, name));
  // An unquoted INI value with commas reads back as a list: it was written as one text.
  if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(',');
  return stored.toString();
}

double LayoutManagerRegistryStorage::readFloat(const QString& section, const QString& name,
                                               double defaultValue) {
  return valueExists(section, name) ? storedFloat(section, name) : defaultValue;
}

QDateTime LayoutManagerRegistryStorage::readDatetime(const QString& section, const QString& name,
                                                     const QDateTime& defaultValue) {
  if (!valueExists(section, name)) return defaultValue;
  // 1.25 becomes 108000000 ms, giving 1899-12-31 06:00. Most times have no exact double fraction,
  // so rounding, not truncating, restores the millisecond.
  return dayZero().addMSecs(std::llround(storedFloat(section, name) * kMsecsPerDay));
}

bool LayoutManagerRegistryStorage::readBoolean(const QString& section, const QString& name,
                                               bool defaultValue) {
  // Goes through the integer read, so any non-zero number is true, while the text "true" throws.
  return valueExists(section, name) ? storedInteger(section, name) != 0 : defaultValue;
}

QStringList LayoutManagerRegistryStorage::readSection(const QString& section) {
  QSettings& store = settings();
  store.beginGroup(groupOf(section));
  // Direct values only, without those of sub-sections; a missing section gives an empty list.
  const QStringList names = store.childKeys();
  store.endGroup();
  return names;
}

void LayoutManagerRegistryStorage::deleteSection(const QString& section, bool anyOccurrence) {
  QSettings& store = settings();
  if (!anyOccurrence) {
    // Removes the group with everything below it. An empty section would clear the whole store,
    // because QSettings takes an empty key as all keys of the current group.
    store.remove(groupOf(section));
    return;
  }
  store.beginGroup(groupOf(QString()));
  // childGroups() returns a separate list, so removing groups inside the loop doesn't disturb it.
  for (const QString& group : store.childGroups()) {
    if (group.startsWith(section, Qt::CaseInsensitive)) store.remove(group);
  }
  store.endGroup();
}

void LayoutManagerRegistryStorage::deleteSectionValues(const QString& section) {
  QSettings& store = settings();
  store.beginGroup(groupOf(section));
  // The names are relative to the open group, so they are removed without a path; sub-groups
  // aren't among them and stay.
  for (const QString& name : store.childKeys()) store.remove(name);
  store.endGroup();
}

void LayoutManagerRegistryStorage::deleteValue(const QString& section, const QString& name) {
  settings().remove(keyOf(section, name));
}

}  // namespace lettora::gui
